// SPDX-License-Identifier: GPL-2.0-or-later
// The memory the crosshair holds, counted by replacing the global operator new. That counts
// every allocation of the process, so these tests are a program of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "plotter/cursor.h"
#include "plotter/plot.h"
#include "plotter/plot_state.h"
#include "support/plot_testing.h"
#include "support/headless_in_memory.h"

// Every allocation carries its size in a header so that the live bytes are known at any moment.
namespace {
std::size_t liveBytes = 0;
std::size_t allocations = 0;
constexpr std::size_t kHeader = alignof(std::max_align_t);
}  // namespace

// Kept out of line: inlined into a caller, the compiler would see the header arithmetic and the
// malloc/free pair as misuse of the object new gave.
__attribute__((noinline)) void* operator new(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  liveBytes += size;
  ++allocations;
  return static_cast<char*>(block) + kHeader;
}
__attribute__((noinline)) void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  liveBytes -= *static_cast<std::size_t*>(block);
  std::free(block);
}
__attribute__((noinline)) void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace traccia {
namespace {

using support::Identity;
using support::OneCurve;
using support::Repeated;
using support::HeadlessInMemory;

TEST(CrosshairMemory, AnyNumberOfMovesLeavesTheMemoryInUseUnchanged) {
  const PlotCurves curves = OneCurve("-25", "25", Identity);
  std::string script;
  for (int i = 0; i < 20; ++i) script += Repeated("<Right>", 60) + Repeated("<Left>", 150) + Repeated("<Right>", 90);
  script += "<Esc>";
  std::vector<std::size_t> inUse;
  inUse.reserve(8000);
  std::size_t allocationsAtFirstKey = 0;
  HeadlessInMemory presenter(script);
  presenter.Files().keepsEvents = false;
  presenter.onWaitKey = [&] {
    if (inUse.empty()) allocationsAtFirstKey = allocations;
    inUse.push_back(liveBytes);
  };
  Devices devices(presenter);
  Plot(devices, curves);
  const std::size_t allocationsDuringMoves = allocations - allocationsAtFirstKey;

  ASSERT_EQ(inUse.size(), 20u * 300 + 1);
  for (std::size_t i = 1; i < inUse.size(); ++i) ASSERT_EQ(inUse[i], inUse[0]) << "after key " << i;
  // A block is obtained for every crosshair drawn, and released before the next one.
  EXPECT_GE(allocationsDuringMoves, 20u * 300);
}

TEST(CrosshairMemory, HoldsABlockExactlyWhileDrawn) {
  const PlotCurves curves = OneCurve("-25", "25", Identity);
  Display display;
  GraphicsScreen graphics(display);
  PlotState state = ComputePlotGeometry(curves);
  graphics.OpenGraphics();
  Crosshair crosshair(graphics, curves, state);
  EXPECT_FALSE(crosshair.HoldsBlock());
  const std::vector<uint8_t> before = display.pixels;
  const std::size_t bytesBefore = liveBytes;
  crosshair.DrawCursor(7);
  EXPECT_TRUE(crosshair.HoldsBlock());
  EXPECT_EQ(liveBytes - bytesBefore, graphics.BlockByteSize(0, 0, 20, 20));
  crosshair.EraseCursor(7);
  EXPECT_FALSE(crosshair.HoldsBlock());
  EXPECT_EQ(liveBytes, bytesBefore);
  EXPECT_EQ(display.pixels, before);
  EXPECT_EQ(MiddleSample(201), 100);
  EXPECT_EQ(MiddleSample(4), 2);  // 1.5, away from zero
}

}  // namespace
}  // namespace traccia
