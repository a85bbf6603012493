// Reading data files: tokens, groups, the sorting of cells into the four
// sets, and recovery from bad input.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <ios>
#include <iterator>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scene/cubical_scene.h"
#include "tests/scene/scene_summary.h"
#include "tests/test_files.h"

namespace {

std::string Cube(int coords) {
  std::string text = "(";
  for (int i = 0; i < coords; ++i) text += std::to_string(i) + (i + 1 < coords ? "," : ")");
  return text;
}

std::string ReadIntoFreshScene(const std::string& text) {
  CubicalScene s;
  ReadText(s, text);
  EXPECT_TRUE(GroupEndsConsistent(s)) << Describe(s);
  return Describe(s);
}

// The scene after each line of a file with two groups.
TEST(CellFileTest, EightLineFileLineByLine) {
  const char* lines[] = {
      "; two cubes and a square\n",
      "(0,0,0) (1,0,0)\n",
      "[0,1]x[0,1]x[2,2]\n",
      "g\n",
      "g\n",
      "2 * (5,5,5) -1 * (0,0,0)\n",
      "[(0,0,0) (0,0,1)]\n",
      "(7,7,7) + (8,8,8)\n",
  };
  // Reading stops after each prefix, and the end of input closes a group
  // exactly when a cell was read since the last mark.
  const char* expected[] = {
      "V[] E[] S[] C[] G[]",
      "V[] E[] S[] C[(0,0,0) (1,0,0)] G[0,0,0,2]",
      "V[] E[] S[(0,0,2:3)] C[(0,0,0) (1,0,0)] G[0,0,1,2]",
      "V[] E[] S[(0,0,2:3)] C[(0,0,0) (1,0,0)] G[0,0,1,2]",
      "V[] E[] S[(0,0,2:3)] C[(0,0,0) (1,0,0)] G[0,0,1,2]",
      "V[] E[] S[(0,0,2:3)] C[(0,0,0) (1,0,0) (5,5,5)] G[0,0,1,2 0,0,1,3]",
      "V[] E[(0,0,0:4)] S[(0,0,2:3)] C[(0,0,0) (1,0,0) (5,5,5)] G[0,0,1,2 0,1,1,3]",
      "V[] E[(0,0,0:4)] S[(0,0,2:3)] C[(0,0,0) (1,0,0) (5,5,5) (7,7,7)] G[0,0,1,2 0,1,1,4]",
  };
  std::string text;
  for (int i = 0; i < 8; ++i) {
    text += lines[i];
    EXPECT_EQ(ReadIntoFreshScene(text), expected[i]) << "after line " << i + 1;
  }
}

// A repeated cell still counts for its own group: after "-1 * (0,0,0)"
// alone in a group, the group is closed although it stores nothing.
TEST(CellFileTest, RepeatedCellKeepsItsGroupOpen) {
  EXPECT_EQ(ReadIntoFreshScene("(0,0,0)\ng\n-1 * (0,0,0)\ng\n(1,1,1)\n"),
            "V[] E[] S[] C[(0,0,0) (1,1,1)] G[0,0,0,1 0,0,0,1 0,0,0,2]");
}

struct TextCase {
  const char* name;
  std::string text;
  const char* scene;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class CellFileTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CellFileTextTest, ReadsAsExpected) {
  EXPECT_EQ(ReadIntoFreshScene(GetParam().text), GetParam().scene) << GetParam().text;
}

const TextCase CELL_CASES[] = {
    {"MissingCoordinatesFromTheCellBefore", "(1,2,3)\n(5)\n",
     "V[] E[] S[] C[(1,2,3) (5,2,3)] G[0,0,0,2]"},
    {"ProductOfTwoFirstInFile", "[0,1]x[0,1]\n", "V[] E[] S[(0,0,0:3)] C[] G[0,0,1,0]"},
    // After (1,2,3) the corners hold z = 3 and z = 4, so the product spans z.
    {"ProductOfTwoAfterCube", "(1,2,3) [0,1]x[0,1]\n",
     "V[] E[] S[] C[(1,2,3) (0,0,3)] G[0,0,0,2]"},
    {"TwoPointCellCarriesBothCorners", "[(0,0,0) (1,1,1)]\n[(5) (5)]\n",
     "V[] E[] S[(5,0,0:6)] C[(0,0,0)] G[0,0,1,1]"},
    {"DegenerateProductIsVertex", "[1]x[2]x[3]\n", "V[(1,2,3)] E[] S[] C[] G[1,0,0,0]"},
    {"EqualCornersAreVertex", "[(1,2,3) (1,2,3)]\n", "V[(1,2,3)] E[] S[] C[] G[1,0,0,0]"},
    {"EdgeAlongEachAxis", "[0,1]x[0]x[0] [0]x[0,1]x[0] [(0,0,0) (0,0,1)]\n",
     "V[] E[(0,0,0:1) (0,0,0:2) (0,0,0:4)] S[] C[] G[0,3,0,0]"},
    {"LongAndReversedIntervalsSpanFromTheLeftPoint", "[0,5]x[3,2]x[1]\n[3,2]x[0,1]x[0,0]\n",
     "V[] E[] S[(0,3,1:3) (3,0,0:3)] C[] G[0,0,2,0]"},
    {"FullProductIsTheSameCube", "(0,0,0) [0,1]x[0,1]x[0,1] [(0,0,0) (1,1,1)]\n",
     "V[] E[] S[] C[(0,0,0)] G[0,0,0,1]"},
    {"FourCoordinatesUseTheFirstThree", "(1,2,3,4)\n[0,1]x[0]x[0]x[5,6]\n",
     "V[] E[(0,0,0:1)] S[] C[(1,2,3)] G[0,1,0,1]"},
    {"NinetyEightCoordinatesKept", Cube(98) + "\n", "V[] E[] S[] C[(0,1,2)] G[0,0,0,1]"},
    {"NinetyNineCoordinatesDroppedWithRestOfLine", Cube(99) + " (7,7,7)\n(8,8,8)\n",
     "V[] E[] S[] C[(8,8,8)] G[0,0,0,1]"},
    {"CellsOnOneLineAndAcrossLines", "(1,1,1)(2,2,2)\r\n\t(3,3,3) ; c\n(4,4,4)",
     "V[] E[] S[] C[(1,1,1) (2,2,2) (3,3,3) (4,4,4)] G[0,0,0,4]"},
};
INSTANTIATE_TEST_SUITE_P(Cells, CellFileTextTest, ::testing::ValuesIn(CELL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

const TextCase TOKEN_CASES[] = {
    {"CapitalGIgnoresItsLine", "(1,1,1)\nG (5,5,5)\n(2,2,2)\n",
     "V[] E[] S[] C[(1,1,1) (2,2,2)] G[0,0,0,2]"},
    {"GRightAfterCellClosesItsGroup", "(1,1,1)g (5,5,5)\n(2,2,2)\n",
     "V[] E[] S[] C[(1,1,1) (2,2,2)] G[0,0,0,1 0,0,0,2]"},
    {"GBeforeAnyCellIgnoresItsLine", "g (5,5,5)\n(2,2,2)\n", "V[] E[] S[] C[(2,2,2)] G[0,0,0,1]"},
    {"CommentsAndMarksOnly", "; nothing\ng\n  ; still nothing\ng g\ng", "V[] E[] S[] C[] G[]"},
    {"Empty", "", "V[] E[] S[] C[] G[]"},
    {"CoefficientWithStarOnNextLine", "3\n; a note\n* (1,1,1) 4 (2,2,2)\n",
     "V[] E[] S[] C[(1,1,1) (2,2,2)] G[0,0,0,2]"},
    {"SecondStarBeginsNoToken", "2 * * (1,1,1)\n(2,2,2)\n", "V[] E[] S[] C[(2,2,2)] G[0,0,0,1]"},
    {"DecimalPointIgnoresRestOfLine", "0.5 (1,1,1)\n(2,2,2)\n", "V[] E[] S[] C[(2,2,2)] G[0,0,0,1]"},
    {"OtherCharactersIgnoreRestOfLine", "+ (1,1,1)\n, (2,2,2)\nx (3,3,3)\n(4,4,4)\n",
     "V[] E[] S[] C[(4,4,4)] G[0,0,0,1]"},
    {"ByteOrderMarkIgnoresFirstLine", "\xEF\xBB\xBF(1,1,1) (2,2,2)\n(3,3,3)\n",
     "V[] E[] S[] C[(3,3,3)] G[0,0,0,1]"},
    // A failed extraction ends the file as its end would.
    {"MinusWithoutDigitEndsFile", "(1,1,1) - (2,2,2)\n(3,3,3)\n", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    {"CoefficientOutOfRangeEndsFile", "(1,1,1)\n2147483648 * (2,2,2)\n",
     "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    {"CoefficientAtEndOfInput", "(1,1,1) 7", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    // ReadCell throws: the cells before stay and form the last group.
    {"ThrowingCellEndsFile", "(1,1,1) (2,2,2)\n[(0,0,0),(1,1,0)]\n(3,3,3)\n",
     "V[] E[] S[] C[(1,1,1) (2,2,2)] G[0,0,0,2]"},
    {"CellCutOffByEndOfInput", "(1,1,1)\n(2,2", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
};
INSTANTIATE_TEST_SUITE_P(Tokens, CellFileTextTest, ::testing::ValuesIn(TOKEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell that gives no coordinates, or 99, goes with the rest of its own
// line; when it ends its line, the next line is read in full.
const TextCase BAD_CELL_CASES[] = {
    {"BadCellThenBlanksAndLineEnd", "(40000) \t\r\n(1,1,1)\n", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    {"BadCellThenComment", "(40000) ; why\n(1,1,1)\n", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    {"BadCellThenBlankLines", "(40000)\n\n  \n(1,1,1)\n", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    {"BadCellTakesRestOfItsLine", "(40000) (5,5,5)\n(1,1,1)\n", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    {"OutOfRangeBeforeBlanksTakesRestOfItsLine", "(1, 40000 ) (5,5,5)\n( 70000 )\n(1,1,1)\n",
     "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
    {"NinetyNineCoordinatesEndingItsLine", Cube(99) + "\n(8,8,8)\n",
     "V[] E[] S[] C[(8,8,8)] G[0,0,0,1]"},
    {"BadCellAtEndOfInput", "(1,1,1)\n(40000)", "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]"},
};
INSTANTIATE_TEST_SUITE_P(BadCells, CellFileTextTest, ::testing::ValuesIn(BAD_CELL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The line of a bad cell ends at its LF, whatever CRs stand before or after
// it: the cell on the next line is kept. A CR is a blank and ends no line.
// Runs of CRs longer than a read block make the look-back cross blocks.
const char* const KEPT = "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]";
const std::string CRS(100000, '\r');
const TextCase BAD_CELL_LINE_END_CASES[] = {
    {"Lf", "(40000)\n(1,1,1)\n", KEPT},
    {"LfCr", "(40000)\n\r(1,1,1)\n", KEPT},
    {"CrLf", "(40000)\r\n(1,1,1)\n", KEPT},
    {"LfCrCrAndBlanks", "(40000)\n\r\r \t\r(1,1,1)\n", KEPT},
    {"CrLfCrLf", "(40000)\r\n\r\n(1,1,1)\n", KEPT},
    {"CommentThenCr", "(40000) ; note\n\r(1,1,1)\n", KEPT},
    {"CrAloneEndsNoLine", "(40000)\r(5,5,5)\n(1,1,1)\n", KEPT},
    {"LfThenCrsAcrossBlocks", "(40000)\n" + CRS + "(1,1,1)\n", KEPT},
    {"CrsAcrossBlocksThenLf", "(40000)" + CRS + "\n" + CRS + "(1,1,1)\n", KEPT},
    {"CrsAcrossBlocksWithoutLf", "(40000)" + CRS + "(5,5,5)\n(1,1,1)\n", KEPT},
};
INSTANTIATE_TEST_SUITE_P(BadCellLineEnds, CellFileTextTest,
                         ::testing::ValuesIn(BAD_CELL_LINE_END_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The look-back must see blanks that were read in an earlier block of the
// stream: a bad cell followed by a long run of blanks.
TEST(CellFileTest, BadCellFollowedByLongBlankRuns) {
  const std::string blanks(200000, ' ');
  EXPECT_EQ(ReadIntoFreshScene("(40000)" + blanks + "\n" + blanks + "(1,1,1)\n"),
            "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]");
  EXPECT_EQ(ReadIntoFreshScene("(40000)" + blanks + "(5,5,5)\n(1,1,1)\n"),
            "V[] E[] S[] C[(1,1,1)] G[0,0,0,1]");
}

// Groups count on across streams; a stream read again adds empty groups.
TEST(CellFileTest, GroupsContinueAcrossFiles) {
  CubicalScene s;
  const std::string eight = DataFile("scene_eight_lines.txt");
  const std::string throwing = DataFile("scene_throwing_cell.txt");
  EXPECT_EQ(ReadCellFile(s, eight.c_str()), 0);
  EXPECT_EQ(ReadCellFile(s, throwing.c_str()), 0);
  EXPECT_EQ(ReadCellFile(s, eight.c_str()), 0);
  EXPECT_EQ(Describe(s),
            "V[] E[(0,0,0:4)] S[(0,0,2:3)] C[(0,0,0) (1,0,0) (5,5,5) (7,7,7) (1,1,1) (2,2,2)] "
            "G[0,0,1,2 0,1,1,4 0,1,1,6 0,1,1,6 0,1,1,6]");
  EXPECT_TRUE(GroupEndsConsistent(s));
}

TEST(CellFileTest, FilesThatCannotBeReadAddNothing) {
  const ScratchFolder folder("cell-file");
  const std::string unreadable = WriteBytes(folder.Path("unreadable.txt"), "(1,1,1)\n");
  chmod(unreadable.c_str(), 0);
  const bool canStillRead = std::ifstream(unreadable).is_open();  // as root

  CubicalScene s;
  EXPECT_EQ(ReadCellFile(s, (DataFile("scene_no_such_file.txt")).c_str()), -1);
  EXPECT_EQ(ReadCellFile(s, ""), -1);
  if (!canStillRead) {
    EXPECT_EQ(ReadCellFile(s, unreadable.c_str()), -1);
  }
  ReadCellFile(s, TEST_DATA_DIR);  // a directory opens but reads as nothing
  EXPECT_EQ(Describe(s), "V[] E[] S[] C[] G[]");
}

// A source that hands out its text in short reads of `chunk` characters and
// fails at byte `failAt` as a disk with a bad sector does: the read that
// would reach it throws, after the reads before it have succeeded.
class FailingBuffer : public std::streambuf {
 public:
  FailingBuffer(std::string text, std::size_t failAt, std::size_t chunk)
      : text(std::move(text)), failAt(failAt), chunk(chunk) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (position >= failAt) throw std::ios_base::failure("read error");
    const std::size_t n = std::min({chunk, failAt - position, text.size() - position});
    if (n == 0) return traits_type::eof();
    char* begin = &text[position];
    position += n;
    setg(begin, begin, begin + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text;
  std::size_t failAt;
  std::size_t chunk;
  std::size_t position = 0;
};

// Every cell whose text ends before the failing read stays, in a closed
// group, and the stream ends bad; the cell that the failure cuts is lost.
TEST(CellFileTest, ReadErrorKeepsWhatWasReadBeforeIt) {
  std::string text;
  for (int i = 0; i < 30000; ++i) text += "(" + std::to_string(i) + ",0,0)\n";
  const std::size_t block = 1 << 16;
  const std::size_t failures[] = {0,         1,         7,         10000,     block - 1,
                                  block,     block + 1, 2 * block - 1, 2 * block,
                                  2 * block + 1, 3 * block + 5};
  for (const std::size_t chunk : {std::size_t(1000), std::size_t(8191), block, 3 * block}) {
    for (const std::size_t failAt : failures) {
      FailingBuffer buffer(text, failAt, chunk);
      std::istream in(&buffer);
      CubicalScene s;
      ReadCellStream(s, in);
      const int kept = static_cast<int>(
          std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(failAt), ')'));
      SCOPED_TRACE("failing at " + std::to_string(failAt) + ", reads of " +
                   std::to_string(chunk));
      EXPECT_TRUE(in.bad());
      ASSERT_EQ(s.cellSets[3].pointCount, kept);
      for (int i = 0; i < kept; ++i) ASSERT_EQ(s.cellSets[3][i][0], i);
      EXPECT_EQ(s.groupEnds[3], kept ? std::vector<int>{kept} : std::vector<int>{});
    }
  }
}

// A 3,000-cube file failing at byte 10,000: the 1,112 cubes before it stay.
TEST(CellFileTest, ReadErrorPartWayThroughAFile) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "(" + std::to_string(i % 100) + "," +
                                         std::to_string(i / 100) + ",0)\n";
  FailingBuffer buffer(text, 10000, 4096);
  std::istream in(&buffer);
  CubicalScene s;
  ReadCellStream(s, in);
  EXPECT_TRUE(in.bad());
  EXPECT_EQ(s.cellSets[3].pointCount, 1112);
}

// Texts from pieces that plain cubes and their near misses are made of.
std::string RandomCellText(std::mt19937& random, int pieces) {
  static const char* const numbers[] = {"0",      "-0",     "7",      "-7",     "32767",
                                        "-32768", "32768",  "-32769", "000012", "0000012",
                                        "999999", "1234567", "-",     "",       "+3"};
  static const char* const others[] = {
      " ",           "\n",           "\r\n",         "\t",        "g\n",     "g (9,9,9)\n",
      "; (1,2,3)\n",  "2 * ",         "-1*",          "[0,1]x[2,3]x[4]", "[(0,0,0) (1,1,1)]",
      "(1,2)",       "(5)",          "(1,2)x[0,1]",  "(1,2,3,4)",  "(1, 2,3)", "( 1,2,3)",
      "(1,2,3 )",    "(1;c\n,2,3)",   "(1,,2)",       "(1,2,3",     "(1,2,3)x[0,1]", "x",
      "G\n",         ")",            "(",            ",",          "0.5 (3,3,3)\n"};
  std::uniform_int_distribution<int> choice(0, 99);
  auto number = [&] { return std::string(numbers[random() % std::size(numbers)]); };
  std::string text;
  for (int k = 0; k < pieces; ++k) {
    const int c = choice(random);
    if (c < 55) {
      text += "(" + number() + "," + number() + "," + number() + ")";
    } else if (c < 70) {
      text += "(" + std::to_string(int(random() % 65536) - 32768) + "," +
              std::to_string(int(random() % 200) - 100) + "," + std::to_string(random() % 9) + ")";
    } else {
      text += others[random() % std::size(others)];
    }
    if (choice(random) < 40) text += "\n";
  }
  return text;
}

// Every bracket reads alike, so the same text with "{" "}" for "(" ")",
// which only the general reading of a cell takes, must give the same scene
// and leave the stream in the same state: whether a cube is read straight
// from the buffer or the general way makes no difference. Long texts put
// cells across the ends of the read blocks.
TEST(CellFileTest, PlainCubesReadAsTheGeneralReadingReadsThem) {
  std::mt19937 random(20261221);
  for (int round = 0; round < 400; ++round) {
    const int pieces = round % 50 == 0 ? 30000 : 1 + int(random() % 60);
    const std::string text = RandomCellText(random, pieces);
    std::string braced = text;
    for (char& c : braced) {
      if (c == '(') c = '{';
      else if (c == ')') c = '}';
    }
    CubicalScene plain;
    std::istringstream plainIn(text);
    ReadCellStream(plain, plainIn);
    CubicalScene general;
    std::istringstream generalIn(braced);
    ReadCellStream(general, generalIn);
    ASSERT_EQ(Describe(plain), Describe(general)) << text;
    ASSERT_EQ(plainIn.rdstate(), generalIn.rdstate()) << text;
  }
}

// What storing a cell throws passes to the caller, and the group under way
// is not closed.
TEST(CellFileTest, FailureToStoreCellPassesOn) {
  CubicalScene s;
  s.cellSets[3].dimension = 0;  // a set that refuses every point
  std::istringstream in("[0,1]x[0]x[0]\n(1,1,1)\n");
  EXPECT_THROW(ReadCellStream(s, in), TextException);
  EXPECT_EQ(s.cellSets[1].pointCount, 1);
  EXPECT_TRUE(s.groupEnds[0].empty());
  s.cellSets[3].dimension = 3;
}

}  // namespace
