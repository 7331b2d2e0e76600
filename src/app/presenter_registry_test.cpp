// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/presenter_registry.h"

#include <gtest/gtest.h>

#include <set>

namespace traccia {
namespace {

// Kinds must be unique because PresenterOfKind returns the first match, so a second entry of a
// kind could never be reached.
TEST(PresenterRegistry, OneEntryEachAndTheDisplayNamesAmongThem) {
  std::set<std::string_view> names;
  std::set<PresenterKind> kinds;
  for (const PresenterEntry& entry : kPresenters) {
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    EXPECT_TRUE(kinds.insert(entry.kind).second) << entry.name;
    // Addresses are compared, so a lookup that fell through to the first entry fails for the
    // others.
    EXPECT_EQ(&PresenterOfKind(entry.kind), &entry);
  }
  std::vector<std::string_view> chosen;
  for (const PresenterEntry& entry : kPresenters) {
    if (entry.chosen) chosen.push_back(entry.name);
  }
  EXPECT_EQ(std::vector<std::string_view>(kDisplayNames.begin(), kDisplayNames.end()), chosen);
  EXPECT_EQ(kDisplayNames.front(), "auto");  // the default, first in --help
}

}  // namespace
}  // namespace traccia
