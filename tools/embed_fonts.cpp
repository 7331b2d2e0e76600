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

namespace {

// Code page 437 as the PC shows it, control codes included.
constexpr uint16_t kCp437Unicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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
    auto found = glyphOf.find(kCp437Unicode[c]);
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

bool WriteSource(const std::string& path, const std::vector<HersheyGlyph>& hershey,
                 const std::vector<uint8_t>& glyphs8x9, const std::vector<uint8_t>& glyphs8x16) {
  std::ostringstream out;
  out << "// Generated by tools/embed_fonts.cpp from Debian's hershey-fonts-data and console-data.\n"
         "#include \"platform/font_data.h\"\n\n"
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
            ParsePsf1(psf16, 16, glyphs8x16) && WriteSource(argv[1], hershey, glyphs8x9, glyphs8x16);
  return ok ? 0 : 1;
}
