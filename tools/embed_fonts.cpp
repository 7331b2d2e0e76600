// SPDX-License-Identifier: GPL-2.0-or-later
// Turns the Debian font files the program draws with into one C++ source of constant data, so
// that the program reads no font file at run time:
//   embed_fonts OUT.cpp HERSHEY.jhf CONSOLE8x9.psf CONSOLE8x16.psf
// The Hershey face is kept in its own units (the small font scales it); the console fonts are
// reordered into the code page 437 layout through their Unicode tables.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "machine/cp437.h"

namespace {

constexpr int kHersheyFirst = 32;  // the .jhf glyphs are the printable ASCII characters in order
constexpr int kHersheyCount = 95;

bool Fail(const std::string& message) {
  std::fprintf(stderr, "embed_fonts: %s\n", message.c_str());
  return false;
}

bool ReadFile(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("cannot read " + path);
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

struct HersheyGlyph {
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> vertices;  // {-128, -128} lifts the pen
};

// A .jhf record: 5-column number, 3-column vertex count (the bounds pair included), then the
// pairs, each coordinate a character offset from 'R'; " R" lifts the pen. Long records go on
// over several lines.
bool ParseHershey(const std::string& text, std::vector<HersheyGlyph>& glyphs) {
  std::istringstream lines(text);
  std::string line, record;
  std::vector<std::string> records;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!record.empty()) {
      int pairs = std::stoi(record.substr(5, 3));
      if (static_cast<int>(record.size()) - 8 < 2 * pairs) {
        record += line;
        continue;
      }
      records.push_back(record);
    }
    record = line;
  }
  if (!record.empty()) records.push_back(record);
  for (const std::string& r : records) {
    if (r.size() < 10) return Fail("short Hershey record");
    int pairs = std::stoi(r.substr(5, 3));
    if (static_cast<int>(r.size()) < 8 + 2 * pairs) return Fail("truncated Hershey record");
    HersheyGlyph glyph;
    glyph.left = r[8] - 'R';
    glyph.right = r[9] - 'R';
    for (int k = 1; k < pairs; ++k) {
      char cx = r[8 + 2 * k], cy = r[9 + 2 * k];
      if (cx == ' ' && cy == 'R')
        glyph.vertices.push_back({-128, -128});
      else
        glyph.vertices.push_back({cx - 'R', cy - 'R'});
    }
    glyphs.push_back(glyph);
  }
  if (static_cast<int>(glyphs.size()) < kHersheyCount) return Fail("fewer than 95 Hershey glyphs");
  glyphs.resize(kHersheyCount);
  return true;
}

// A PSF1 console font reordered so that glyph c is code page 437 character c. A glyph is found
// through the font's Unicode table; a character the table lacks keeps the glyph at its index.
bool ParsePsf1(const std::string& data, int height, std::vector<uint8_t>& cp437Glyphs) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(data[i]); };
  if (data.size() < 4 || byte(0) != 0x36 || byte(1) != 0x04) return Fail("not a PSF1 font");
  int mode = byte(2);
  int charSize = byte(3);
  int count = (mode & 1) ? 512 : 256;
  if (charSize != height) return Fail("unexpected glyph height " + std::to_string(charSize));
  size_t tableStart = 4 + static_cast<size_t>(count) * charSize;
  if (data.size() < tableStart) return Fail("truncated PSF1 font");
  std::map<uint16_t, int> glyphOf;
  if (mode & 0x06) {
    int glyph = 0;
    bool inSequence = false;
    for (size_t i = tableStart; i + 1 < data.size() && glyph < count; i += 2) {
      uint16_t u = static_cast<uint16_t>(byte(i) | byte(i + 1) << 8);
      if (u == 0xFFFF) {
        ++glyph;
        inSequence = false;
      } else if (u == 0xFFFE) {
        inSequence = true;
      } else if (!inSequence) {
        glyphOf.emplace(u, glyph);
      }
    }
  }
  cp437Glyphs.clear();
  for (int c = 0; c < 256; ++c) {
    auto found = glyphOf.find(traccia::Cp437ToUnicode(static_cast<uint8_t>(c)));
    int glyph = found != glyphOf.end() ? found->second : c;
    for (int row = 0; row < charSize; ++row) cp437Glyphs.push_back(byte(4 + glyph * charSize + row));
  }
  return true;
}

void WriteBitmapTable(std::ostream& out, const char* name, int height, const std::vector<uint8_t>& glyphs) {
  out << "const uint8_t " << name << "[256][" << height << "] = {\n";
  for (int c = 0; c < 256; ++c) {
    out << "    {";
    for (int row = 0; row < height; ++row) out << (row ? ", " : "") << static_cast<int>(glyphs[c * height + row]);
    out << "},\n";
  }
  out << "};\n\n";
}

// The face draws '^' as an upward arrow; the power operator reads better as a caret.
void UseCaretForCircumflex(std::vector<HersheyGlyph>& glyphs) {
  const size_t circumflex = '^' - kHersheyFirst;
  if (circumflex < glyphs.size()) glyphs[circumflex] = {-8, 8, {{-6, -4}, {0, -12}, {6, -4}}};
}

bool WriteSource(const std::string& path, const std::vector<HersheyGlyph>& hershey,
                 const std::vector<uint8_t>& glyphs8x9, const std::vector<uint8_t>& glyphs8x16) {
  std::ostringstream out;
  out << "// Generated by tools/embed_fonts.cpp from Debian's hershey-fonts-data and console-data.\n"
         "#include \"machine/font_data.h\"\n\n"
         "namespace traccia::font_data {\n\n"
         "const int8_t kHersheyVertices[][2] = {\n";
  std::vector<std::pair<int, int>> spans;
  int first = 0;
  for (const HersheyGlyph& glyph : hershey) {
    out << "   ";
    for (auto [x, y] : glyph.vertices) out << " {" << x << ", " << y << "},";
    out << "\n";
    spans.push_back({first, static_cast<int>(glyph.vertices.size())});
    first += static_cast<int>(glyph.vertices.size());
  }
  out << "};\n\nconst HersheyGlyph kHersheyGlyphs[" << kHersheyCount << "] = {\n";
  for (int i = 0; i < kHersheyCount; ++i)
    out << "    {" << hershey[i].left << ", " << hershey[i].right << ", " << spans[i].first << ", "
        << spans[i].second << "},  // " << kHersheyFirst + i << "\n";
  out << "};\n\n";
  WriteBitmapTable(out, "kConsole8x9", 9, glyphs8x9);
  WriteBitmapTable(out, "kConsole8x16", 16, glyphs8x16);
  out << "}  // namespace traccia::font_data\n";

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) return Fail("cannot write " + path);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: embed_fonts OUT.cpp HERSHEY.jhf CONSOLE8x9.psf CONSOLE8x16.psf\n");
    return 2;
  }
  std::string hersheyText, psf9, psf16;
  std::vector<HersheyGlyph> hershey;
  std::vector<uint8_t> glyphs8x9, glyphs8x16;
  bool ok = ReadFile(argv[2], hersheyText) && ReadFile(argv[3], psf9) && ReadFile(argv[4], psf16) &&
            ParseHershey(hersheyText, hershey) && ParsePsf1(psf9, 9, glyphs8x9) &&
            ParsePsf1(psf16, 16, glyphs8x16);
  if (ok) UseCaretForCircumflex(hershey);
  ok = ok && WriteSource(argv[1], hershey, glyphs8x9, glyphs8x16);
  return ok ? 0 : 1;
}
