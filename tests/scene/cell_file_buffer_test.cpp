// Reading data files where the read buffer shows: plain cubes taken straight
// from it, cells cut off at the end of a read block, and sources that have no
// buffer of their own.
#include <algorithm>
#include <fstream>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "scene/cubical_scene.h"
#include "tests/scene/scene_summary.h"
#include "tests/test_files.h"

namespace {

// The reader's read block: every refill takes this many characters.
constexpr std::size_t BLOCK = 1 << 16;

// The scene of a text and the state its stream ends in.
std::pair<std::string, std::ios_base::iostate> ReadString(const std::string& text) {
  CubicalScene s;
  std::istringstream in(text);
  ReadCellStream(s, in);
  return {Describe(s), in.rdstate()};
}

// Only the general reading of a cell takes "{" "}": every bracket reads
// alike, so the braced text shows what the general reading makes of a text.
std::string Braced(std::string text) {
  std::replace(text.begin(), text.end(), '(', '{');
  std::replace(text.begin(), text.end(), ')', '}');
  return text;
}

// The text gives the scene expected, and the same scene and stream state as
// its general reading.
void ExpectReadAsGeneral(const std::string& text, const std::string& expected) {
  const auto plain = ReadString(text);
  const auto general = ReadString(Braced(text));
  EXPECT_EQ(plain.first, expected) << text;
  EXPECT_EQ(plain.first, general.first) << text;
  EXPECT_EQ(plain.second, general.second) << text;
}

// A number written as a cube's coordinate, and the value it stands for when
// that lies in the coordinate range.
struct NumberCase {
  const char* name;
  const char* digits;
  bool inRange;
  int value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class PlainCubeNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The number stands in turn for x, y and z of a plain cube between others.
// Out of range, it fails the cell: as x or y, where a comma follows, the
// reading ends; as z the cell is bad and goes with the rest of its line.
TEST_P(PlainCubeNumberTest, ReadsLikeTheGeneralReading) {
  const NumberCase& c = GetParam();
  for (int k = 0; k < 3; ++k) {
    std::string cube = "(";
    std::string stored = "(";
    for (int j = 0; j < 3; ++j) {
      cube += (j == k ? c.digits : "0") + std::string(j < 2 ? "," : ")");
      stored += (j == k ? std::to_string(c.value) : "0") + std::string(j < 2 ? "," : ")");
    }
    SCOPED_TRACE(cube);
    const std::string scene =
        c.inRange ? "V[] E[] S[] C[(1,1,1) " + stored + " (2,2,2) (3,3,3)] G[0,0,0,4]"
        : k < 2   ? "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"
                  : "V[] E[] S[] C[(1,1,1) (3,3,3)] G[0,0,0,2]";
    ExpectReadAsGeneral("(1,1,1)\n" + cube + " (2,2,2)\n(3,3,3)\n", scene);
  }
}

// Numbers around the longest one taken straight from the buffer, among them
// numbers that come to a small value modulo 2^32 or 2^64.
const NumberCase NUMBER_CASES[] = {
    {"SixDigits", "032767", true, 32767},
    {"SixDigitsNegative", "-032768", true, -32768},
    {"SixDigitsOutOfRange", "100000", false, 0},
    {"SevenDigitsLeadingZeros", "0000007", true, 7},
    {"SevenDigitsOutOfRange", "1000001", false, 0},
    {"NineDigitsLeadingZeros", "000000009", true, 9},
    {"TenDigitsLeadingZeros", "0000000010", true, 10},
    {"TenDigitsWrapToOne", "4294967297", false, 0},
    {"TenDigitsWrapToZero", "4294967296", false, 0},
    {"TenDigitsWrapToNegative", "4294934529", false, 0},
    {"TenDigitsNegativeWrapToMinusOne", "-4294967297", false, 0},
    {"ElevenDigitsLeadingZeros", "00000000011", true, 11},
    {"ElevenDigitsWrapToTen", "42949672970", false, 0},
    {"ElevenDigitsLeadingZeroWrapToOne", "04294967297", false, 0},
    {"TwentyDigitsWrapToOneTwice", "18446744073709551617", false, 0},
    {"LeadingZerosThenWrapToOne", "000000000018446744073709551617", false, 0},
};
INSTANTIATE_TEST_SUITE_P(Numbers, PlainCubeNumberTest, ::testing::ValuesIn(NUMBER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  const char* text;
  const char* scene;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class NearlyPlainCubeTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NearlyPlainCubeTest, ReadsLikeTheGeneralReading) {
  ExpectReadAsGeneral(GetParam().text, GetParam().scene);
}

// Cells that begin like a plain cube and are none; the cells after them on
// their line show where the reading went on.
const TextCase NEARLY_PLAIN_CASES[] = {
    // A cube of two coordinates, then a coefficient 3 and a ")" that costs
    // the rest of the line.
    {"TwoCoordinatesThenMore", "(1,2)3) (5,5,5)\n(6,6,6)\n",
     "V[] E[] S[] C[(1,2,0) (6,6,6)] G[0,0,0,2]"},
    {"TwoCoordinatesTakeZFromThePlainCubeBefore", "(4,4,9)\n(1,2)3)\n",
     "V[] E[] S[] C[(4,4,9) (1,2,9)] G[0,0,0,2]"},
    {"TwoCoordinates", "(1,2) (5,5,5)\n", "V[] E[] S[] C[(1,2,0) (5,5,5)] G[0,0,0,2]"},
    {"TwoCoordinatesAndComma", "(1,2,) (5,5,5)\n", "V[] E[] S[] C[(1,2,0) (5,5,5)] G[0,0,0,2]"},
    {"FourCoordinates", "(1,2,3,4) (5,5,5)\n", "V[] E[] S[] C[(1,2,3) (5,5,5)] G[0,0,0,2]"},
    {"BlankBeforeClosingBracket", "(1,2,3 ) (5,5,5)\n",
     "V[] E[] S[] C[(1,2,3) (5,5,5)] G[0,0,0,2]"},
    {"ExtraClosingBracket", "(1,2,3)) (5,5,5)\n(6,6,6)\n",
     "V[] E[] S[] C[(1,2,3) (6,6,6)] G[0,0,0,2]"},
    // An unclosed bracket goes on into the next line, where it fails.
    {"ThreeCoordinatesUnclosed", "(5,5,5)\n(1,2,3\n(4,4,4)\n", "V[] E[] S[] C[(5,5,5)] G[0,0,0,1]"},
    {"TwoCoordinatesUnclosed", "(5,5,5)\n(1,2\n(4,4,4)\n", "V[] E[] S[] C[(5,5,5)] G[0,0,0,1]"},
    {"TwoCoordinatesAtEnd", "(5,5,5)\n(1,2", "V[] E[] S[] C[(5,5,5)] G[0,0,0,1]"},
    {"ThreeCoordinatesAtEnd", "(5,5,5)\n(1,2,3", "V[] E[] S[] C[(5,5,5)] G[0,0,0,1]"},
    {"LastDigitAtEnd", "(5,5,5)\n(1,2,34", "V[] E[] S[] C[(5,5,5)] G[0,0,0,1]"},
};
INSTANTIATE_TEST_SUITE_P(Cubes, NearlyPlainCubeTest, ::testing::ValuesIn(NEARLY_PLAIN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A source with no buffer of its own: it never sets a get area, and every
// read hands over a single character.
class OneCharBuffer : public std::streambuf {
 public:
  explicit OneCharBuffer(std::string text) : text(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (position == text.size()) return traits_type::eof();
    return traits_type::to_int_type(text[position]);
  }
  int_type uflow() override {
    const int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++position;
    return c;
  }

 private:
  std::string text;
  std::size_t position = 0;
};

enum class Source { String, File, UnbufferedFile, OneCharAtATime };

const Source SOURCES[] = {Source::String, Source::File, Source::UnbufferedFile,
                          Source::OneCharAtATime};

const char* Name(Source source) {
  switch (source) {
    case Source::String: return "string stream";
    case Source::File: return "file";
    case Source::UnbufferedFile: return "unbuffered file stream";
    case Source::OneCharAtATime: return "stream buffer without get area";
  }
  return "?";
}

// The scene of a text read from the given source, and the state its stream
// ends in (good for a file read by name).
std::pair<std::string, std::ios_base::iostate> ReadFrom(Source source,
                                                        const std::string& text) {
  CubicalScene s;
  std::ios_base::iostate state = std::ios_base::goodbit;
  if (source == Source::String) return ReadString(text);
  if (source == Source::OneCharAtATime) {
    OneCharBuffer buffer(text);
    std::istream in(&buffer);
    ReadCellStream(s, in);
    state = in.rdstate();
  } else {
    const ScratchFolder folder("cell-buffer");
    const std::string path = WriteBytes(folder.Path("cells.txt"), text);
    if (source == Source::File) {
      EXPECT_EQ(ReadCellFile(s, path.c_str()), 0);
    } else {
      std::ifstream in;
      in.rdbuf()->pubsetbuf(nullptr, 0);
      in.open(path);
      EXPECT_TRUE(in.is_open());
      ReadCellStream(s, in);
      state = in.rdstate();
    }
  }
  return {Describe(s), state};
}

// For a failure message on long scenes: the text around their first difference.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const std::size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "first difference at " + std::to_string(at) + ": ..." + a.substr(from, 80) +
         "... against ..." + b.substr(from, 80) + "...";
}

// A file that ends inside a cube "(7,7,77" with the cube placed around the
// end of the first read block (start = BLOCK + offset). The first line fills
// the start of the block with "7)7)...", which a refill at the end of the
// file leaves behind the characters it delivers: a reading that looks past
// them finds digits or a closing bracket there.
struct CutOffCase {
  const char* name;
  int offset;
};

void PrintTo(const CutOffCase& c, std::ostream* os) { *os << c.name; }

class CubeCutOffAtBlockEndTest : public ::testing::TestWithParam<CutOffCase> {};

TEST_P(CubeCutOffAtBlockEndTest, MakesNoCubeOfUndeliveredBytes) {
  const std::size_t start = BLOCK + GetParam().offset;
  const std::string tail = "\n(1,1,1)\n";
  std::string text = ";";
  while (text.size() < start - tail.size()) text += "7)";
  text.resize(start - tail.size());
  text += tail + "(7,7,77";
  for (const Source source : SOURCES) {
    SCOPED_TRACE(Name(source));
    EXPECT_EQ(ReadFrom(source, text).first, "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]");
  }
}

const CutOffCase CUT_OFF_CASES[] = {
    {"LastSevenOfTheBlock", -7},  {"SixBeforeTheBlockEnd", -6}, {"ThreeBeforeTheBlockEnd", -3},
    {"OneBeforeTheBlockEnd", -1}, {"AtTheNextBlock", 0},        {"OneIntoTheNextBlock", 1},
    {"TwoIntoTheNextBlock", 2},   {"FiveIntoTheNextBlock", 5},
};
INSTANTIATE_TEST_SUITE_P(Blocks, CubeCutOffAtBlockEndTest, ::testing::ValuesIn(CUT_OFF_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Plain cubes, the general forms, comments, groups and bad cells over more
// than three read blocks, ending in a cell that stops the reading.
std::string MixedText(int lines) {
  std::string text = "; cubes, products, two-point cells, marks and bad cells\n";
  for (int i = 0; i < lines; ++i) {
    const std::string a = std::to_string(i % 100);
    const std::string b = std::to_string(i / 100);
    text += "(" + a + "," + b + ",0) (" + a + "," + b + ",-1)\t( " + a + ",1,2)\r\n";
    text += "[0,1]x[" + b + "]x[" + a + "," + a + "] ; (9,9,9) in a comment\n";
    text += "[(" + a + ",0,5) (" + a + ",1,5)] 2 * {" + a + "," + b + ",7}\n";
    if (i % 3 == 0) text += "(40000) (9,9,9)\n";
    text += "(1,2)x[3,4]\ng\n";
  }
  return text + "[(0,0,0),(1,1,0)]\n(9,9,9)\n";
}

// Every source gives the scene of the file: a source without a buffer of
// its own hands over its characters one at a time.
TEST(CellFileSourceTest, EverySourceGivesTheSceneOfTheFile) {
  const int lines = 2000;
  const std::string text = MixedText(lines);
  ASSERT_GT(text.size(), 3 * BLOCK);
  const auto file = ReadFrom(Source::File, text);
  // Each line's group closes, and neither the cell after a bad cell nor the
  // one after the cell that stops the reading is read.
  const std::string groups = file.first.substr(file.first.find("G["));
  EXPECT_EQ(std::count(groups.begin(), groups.end(), ' '), lines - 1);
  EXPECT_EQ(file.first.find("(9,9,9)"), std::string::npos);
  for (const Source source : SOURCES) {
    SCOPED_TRACE(Name(source));
    const auto read = ReadFrom(source, text);
    EXPECT_TRUE(read.first == file.first) << FirstDifference(read.first, file.first);
    if (source != Source::File) {
      EXPECT_EQ(read.second, ReadString(text).second);
    }
  }
}

}  // namespace
