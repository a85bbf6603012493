/*
 * Runs the text readers for cells and points over tables of small inputs and checks the result,
 * the values written, the error text, and the exact place and state in which the stream is left.
 * ReadCell accepts a single point as a cube, a product of intervals, or a pair of opposite
 * corners, and is called repeatedly on one stream. The later tests go down a level, to ReadPoint,
 * blank and comment skipping, and the character helpers, whose stream flags are compared with
 * those of the standard stream operations. Output arrays are filled with a guard value first, so
 * that a write beyond the limit shows.
 */
#include "pointsets/cell_syntax.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Fills output arrays before a call, so an element that still holds it was not written. No input
// in this file contains this number.
const Coord GUARD = 4242;
const int UNSET = -99;

std::string Rest(std::istream& in) {
  // Wipes the stream's flags, so eof and fail have to be checked before this is called. It also
  // consumes the rest of the input.
  in.clear();
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One input and its outcome. A result above 0 is the number of coordinates, 0 means that no cell
// was read, and -1 is a cell whose first part could not be read as coordinates, for instance
// because a number is out of range.
struct CellCase {
  const char* input;
  int result;
  std::vector<int> left, right;  // the first `result` elements
  // Stays at UNSET when nothing was read or an exception is thrown, but is written as 0 when the
  // result is -1.
  int isCube;
  const char* thrown;  // null: no exception expected
  const char* rest;    // what follows in the stream; null: not checked
  int maxCoords;
};

const int M = 99;

// A lone point becomes a unit cube, so right is left + 1, and 32767 wraps to -32768. A single
// number in a product is an interval of zero length, so [3] gives 3 on both sides. Interval ends
// are kept in the order given, as [3,2] shows. A line that does not begin with a bracket is
// skipped whole, which is why "abc (1,2,3)" yields no cell of its own. After a point of three
// coordinates an x is not read as a product sign and stays in the stream.
const CellCase CELL_CASES[] = {
    // The three forms.
    {"(0,1,-1)", 3, {0, 1, -1}, {1, 2, 0}, 1, nullptr, "", M},
    {"( 1 2 3 , )", 3, {1, 2, 3}, {2, 3, 4}, 1, nullptr, "", M},
    {"(+5,-3)", 2, {5, -3}, {6, -2}, 1, nullptr, "", M},
    {"(32767,0,0)", 3, {32767, 0, 0}, {-32768, 1, 1}, 1, nullptr, "", M},
    {"(-32768)", 1, {-32768}, {-32767}, 1, nullptr, "", M},
    {"[0,1]x[1,2]x[-1,0]", 3, {0, 1, -1}, {1, 2, 0}, 0, nullptr, "", M},
    {"[0,1]x[1,1]x[2,3]", 3, {0, 1, 2}, {1, 1, 3}, 0, nullptr, "", M},
    {"[0]x[1,2]x[3]", 3, {0, 1, 3}, {0, 2, 3}, 0, nullptr, "", M},
    {"(0,1)x(2,3)x(4,5)", 3, {0, 2, 4}, {1, 3, 5}, 0, nullptr, "", M},
    {"[(0,0,0) (1,1,0)]", 3, {0, 0, 0}, {1, 1, 0}, 0, nullptr, "", M},
    {"(40000)", -1, {}, {}, 0, nullptr, "", M},
    {"(99999999999)", -1, {}, {}, 0, nullptr, "", M},
    {"(-)", -1, {}, {}, 0, nullptr, "", M},
    // Layout: lines, comments, mixed brackets, what is left behind.
    {"[0,1] X ; first part\n[3,2]\n", 2, {0, 3}, {1, 2}, 0, nullptr, "", M},
    {"{ [0,0,0] ; corner\n <1,1,0> }", 3, {0, 0, 0}, {1, 1, 0}, 0, nullptr, "", M},
    {"<1>x{2} next", 2, {1, 2}, {1, 2}, 0, nullptr, "next", M},
    {"/1 2 3/ ; c\n  (4)", 3, {1, 2, 3}, {2, 3, 4}, 1, nullptr, "(4)", M},
    {"(1 ; not the end )\n 2)", 2, {1, 2}, {2, 3}, 1, nullptr, "", M},
    {"(1,2,3)x(4,5)", 3, {1, 2, 3}, {2, 3, 4}, 1, nullptr, "x(4,5)", M},
    {"(1,2) \n\t\r g", 2, {1, 2}, {2, 3}, 1, nullptr, "g", M},
    {"abc (1,2,3)\n(4,5,6)", 3, {4, 5, 6}, {5, 6, 7}, 1, nullptr, "", M},
    {"\v(1,2,3)\n(7)", 1, {7}, {8}, 1, nullptr, "", M},
    // The small limits.
    {"(5)", 1, {5}, {6}, 1, nullptr, "", 1},
    {"(5)x(6)", 0, {}, {}, UNSET, "Too many intervals in a product.", "x(6)", 1},
    {"(1,2)", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, 1},
    // Errors.
    {"[(0,0,0),(1,1,0)]", 0, {}, {}, UNSET, "Different dim of left & right point.", nullptr, M},
    {"[(0,0) (1,1,0)]", 0, {}, {}, UNSET, "Different dim of left & right point.", nullptr, M},
    {"[(0,0,0)]", 0, {}, {}, UNSET, "Different dim of left & right point.", nullptr, M},
    {"[() (1,1,0)]", 0, {}, {}, UNSET, "Can't read a cell.", nullptr, M},
    {"(())", 0, {}, {}, UNSET, "Can't read a cell.", nullptr, M},
    {"[(0,0,0) (1,1,0))", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    {"[0,1]x5", 0, {}, {}, UNSET, "Can't read a product of intervals.", nullptr, M},
    {"[0,1]x[]", 0, {}, {}, UNSET, "Can't read a product of intervals.", nullptr, M},
    {"[0,1]x[1,2,3]", 0, {}, {}, UNSET, "Can't read a product of intervals.", nullptr, M},
    {"[0,1]x[1,40000]", 0, {}, {}, UNSET, "Can't read a product of intervals.", nullptr, M},
    {"[0,1]x[-]", 0, {}, {}, UNSET, "Can't read a product of intervals.", nullptr, M},
    {"[0,1]x[2", 0, {}, {}, UNSET, "Can't read a product of intervals.", nullptr, M},
    {"(1,2)x(3)x", 0, {}, {}, UNSET, "Can't read a product of intervals.", nullptr, M},
    {"(1,2,3", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    {"(1,,2)", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    {"(1 - 2)", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    {"(+ 1)", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    {"()", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    {"[ ]", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    {"(1]", 0, {}, {}, UNSET, "Can't read the closing bracket of a cell.", nullptr, M},
    // No cell before the end of the input.
    {"", 0, {}, {}, UNSET, nullptr, "", M},
    {"  ; only a comment", 0, {}, {}, UNSET, nullptr, "", M},
    {"abc\nxyz", 0, {}, {}, UNSET, nullptr, "", M},
};

TEST(ReadCell, Cases) {
  for (const CellCase& c : CELL_CASES) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    // Three spare elements lie past the limit handed to ReadCell and must still hold the guard
    // afterwards.
    std::vector<Coord> left(c.maxCoords + 3, GUARD), right(c.maxCoords + 3, GUARD);
    int isCube = UNSET;
    int result = 0;
    const char* thrown = nullptr;
    try {
      result = ReadCell(in, left.data(), right.data(), c.maxCoords, &isCube);
    } catch (TextException e) {
      thrown = e;
    }
    if (c.thrown) {
      EXPECT_STREQ(thrown, c.thrown);
    } else {
      EXPECT_EQ(thrown, nullptr);
      EXPECT_EQ(result, c.result);
      for (int i = 0; i < result; ++i) {
        EXPECT_EQ(left[i], c.left[i]) << "left " << i;
        EXPECT_EQ(right[i], c.right[i]) << "right " << i;
      }
      if (result == 0) {
        // Checked for 0 only: with a result of -1 left is not examined here, while right must be
        // untouched in both cases.
        EXPECT_EQ(left[0], GUARD);
      }
      if (result < 1) {
        EXPECT_EQ(right[0], GUARD);
      }
    }
    // Checked on the exception path too, where the expected value is UNSET.
    EXPECT_EQ(isCube, c.isCube);
    // Also runs after an exception, so a failing read must respect the limit as well.
    for (int i = c.maxCoords; i < c.maxCoords + 3; ++i) {
      EXPECT_EQ(left[i], GUARD) << "written past the limit at " << i;
      EXPECT_EQ(right[i], GUARD) << "written past the limit at " << i;
    }
    if (c.rest) {
      EXPECT_EQ(Rest(in), c.rest);
    }
  }
}

TEST(ReadCell, IsCubeIsOptional) {
  std::istringstream in("(1,2,3) [0]x[1]");
  // Arrays of exactly the limit are enough: both cells are read into them, the second call going
  // on where the first stopped.
  Coord left[3], right[3];
  EXPECT_EQ(ReadCell(in, left, right, 3), 3);
  EXPECT_EQ(ReadCell(in, left, right, 3), 2);
}

TEST(ReadCell, LimitOf99CoordinatesAndIntervals) {
  // Gives "[0,1]x[1]x[2]" for n = 3. From the second on, interval i has zero length at i, so
  // left[98] and right[98] are both 98.
  auto product = [](int n) {
    std::string s = "[0,1]";
    for (int i = 1; i < n; ++i) s += "x[" + std::to_string(i) + "]";
    return s;
  };
  // Gives "(0,1,2,)" for n = 3. The trailing comma is allowed. As a cube its right side is one
  // higher, so coordinate 98 has 99 there.
  auto cube = [](int n) {
    std::string s = "(";
    for (int i = 0; i < n; ++i) s += std::to_string(i) + ",";
    return s + ")";
  };
  // One element more than the largest allowed index, 98, is enough to catch a write at 99.
  Coord left[101], right[101];
  left[99] = right[99] = GUARD;
  {
    std::istringstream in(product(99));
    int isCube = UNSET;
    EXPECT_EQ(ReadCell(in, left, right, 99, &isCube), 99);
    EXPECT_EQ(isCube, 0);
    EXPECT_EQ(left[98], 98);
    EXPECT_EQ(right[98], 98);
    EXPECT_EQ(right[0], 1);
  }
  {
    std::istringstream in(cube(99));
    EXPECT_EQ(ReadCell(in, left, right, 99), 99);
    EXPECT_EQ(right[98], 99);
  }
  struct Bad {
    std::string input;
    // The two forms fail differently: a hundredth interval is reported as too many, while a
    // hundredth coordinate stands where the closing bracket was expected.
    const char* message;
  } bad[] = {{product(100), "Too many intervals in a product."},
             {cube(100), "Can't read the closing bracket of a cell."}};
  for (const Bad& b : bad) {
    std::istringstream in(b.input);
    try {
      ReadCell(in, left, right, 99);
      ADD_FAILURE() << "no exception";
    } catch (TextException e) {
      EXPECT_STREQ(e, b.message);
    }
  }
  // Checked last, so it covers both the reads that reach the limit and the two that exceed it.
  EXPECT_EQ(left[99], GUARD);
  EXPECT_EQ(right[99], GUARD);
}

TEST(ReadCell, FailedStreamReturnsZeroAndTouchesNothing) {
  std::istringstream in("(1,2,3)");
  // The flag is set before anything is read, so the valid cell in the buffer must not be taken.
  in.setstate(std::ios_base::failbit);
  Coord left[3] = {7, 7, 7}, right[3] = {8, 8, 8};
  int isCube = UNSET;
  EXPECT_EQ(ReadCell(in, left, right, 3, &isCube), 0);
  EXPECT_EQ(isCube, UNSET);
  EXPECT_EQ(left[0], 7);
  EXPECT_EQ(right[0], 8);
}

// A directory opens as a file but cannot be read: the read error marks the
// stream bad, as the stream's own peek would, instead of escaping.
TEST(ReadCell, ReadErrorMarksTheStreamBad) {
  std::ifstream in(TEST_DATA_DIR);
  ASSERT_TRUE(in.is_open());
  Coord left[3] = {7, 7, 7}, right[3] = {8, 8, 8};
  EXPECT_EQ(ReadCell(in, left, right, 3), 0);
  EXPECT_TRUE(in.bad());
  EXPECT_EQ(left[0], 7);
  std::ifstream again(TEST_DATA_DIR);
  // The skipping step is tested on its own as well, on a fresh stream, since the first one is
  // already bad.
  SkipBlanksAndComments(again);
  EXPECT_TRUE(again.bad());
}

TEST(ReadCell, ReadsCellAfterCellUntilTheEnd) {
  std::istringstream in(
      "(0,0,0) [0,1]x[0]x[0] ; first line\n"
      "[(0,0) (1,1)]\n"
      "junk (9,9,9)\n"
      "<2,2,2>\n\n");
  Coord left[4], right[4];
  std::vector<int> results;
  int n;
  while ((n = ReadCell(in, left, right, 4)) != 0) results.push_back(n);
  // The cube and the product on the first line give 3 and 3, the corner pair gives 2, the junk
  // line gives nothing, and the last cube gives 3.
  EXPECT_EQ(results, (std::vector<int>{3, 3, 2, 3}));
  // Still the value from the last cell: the call that returned 0 did not overwrite it.
  EXPECT_EQ(left[0], 2);
  EXPECT_TRUE(in.fail());
  EXPECT_TRUE(in.eof());
}

TEST(ReadCell, CellAtTheEndLeavesEof) {
  // Blanks and comments after a cell are consumed by the same call, so eof is already set when the
  // last cell is returned, not only by the next call.
  for (const char* input : {"(1,2,3)", "(1)  ", "[0]x[1] ; c"}) {
    std::istringstream in(input);
    Coord left[3], right[3];
    EXPECT_GT(ReadCell(in, left, right, 3), 0) << input;
    EXPECT_TRUE(in.eof()) << input;
  }
}

// A result of -1 is a failure, while 0 is a valid empty point, including one with nothing but a
// sign before the bracket. On failure the coordinates read so far stay in the array, as in
// "(1,,2)". The rest column shows where reading stopped: an out-of-range number has been consumed,
// leaving ")", but a number beyond the limit has not, leaving "3)".
TEST(ReadPoint, Cases) {
  struct Case {
    const char* input;
    int maxCoords;
    int result;
    std::vector<int> values;
    const char* rest;
  } cases[] = {
      {"(1,2,3)", 5, 3, {1, 2, 3}, ""},
      {"(1 2 3)", 5, 3, {1, 2, 3}, ""},
      {"( 1, 2, 3, )z", 5, 3, {1, 2, 3}, "z"},
      {"<+1;)\n-2>", 5, 2, {1, -2}, ""},
      {"{007}", 5, 1, {7}, ""},
      {"()", 5, 0, {}, ""},
      {"(+)", 5, 0, {}, ""},
      {"[ ;\n]", 5, 0, {}, ""},
      {"x(1)", 5, -1, {}, "x(1)"},
      {"", 5, -1, {}, ""},
      {"(1,,2)", 5, -1, {1}, ",2)"},
      {"(,1)", 5, -1, {}, ",1)"},
      {"(+ 1)", 5, -1, {}, " 1)"},
      {"(1,2,3)", 2, -1, {1, 2}, "3)"},
      {"(32768)", 5, -1, {}, ")"},
      {"(-32769)", 5, -1, {}, ")"},
      {"(0x10)", 5, -1, {0}, "x10)"},
      {"(1 2", 5, -1, {1, 2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    Coord point[8];
    for (Coord& p : point) p = GUARD;
    EXPECT_EQ(ReadPoint(in, point, c.maxCoords), c.result);
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(point[i], c.values[i]);
    // Elements from the limit on must be untouched, even when the input has more numbers than fit.
    for (int i = c.maxCoords; i < 8; ++i) EXPECT_EQ(point[i], GUARD);
    EXPECT_EQ(Rest(in), c.rest);
  }
}

// Numbers are taken from the stream buffer directly; the stream must end in
// the same state and place as with operator>>.
TEST(ReadPoint, NumbersLeaveTheStreamAsExtractionDoes) {
  // Covers lone signs, a sign cut off from its digits, both ends of the 32-bit range and the
  // values one beyond them, and leading zeros, which must not count as overflow.
  const char* inputs[] = {"0)",          "-0 ",         "12345",
                          "-",           "-)",          "- 5",
                          "2147483647)", "2147483648)", "-2147483648)",
                          "-2147483649", "99999999999999999999999)",
                          "00000000000000000000000012)", "7x", "-8;"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    std::istringstream expected(input), actual(input);
    int want = 0;
    expected >> want;
    int32_t got = 0;
    bool ok = cell_chars::ExtractInt(actual, &got);
    EXPECT_EQ(ok, !expected.fail());
    EXPECT_EQ(actual.rdstate(), expected.rdstate());
    // Compared on success alone, because operator>> also stores a value when it fails, such as the
    // nearest limit on overflow.
    if (ok) {
      EXPECT_EQ(got, want);
    }
    EXPECT_EQ(Rest(actual), Rest(expected));
  }
}

TEST(SkipBlanksAndComments, Cases) {
  struct Case {
    const char* input;
    const char* rest;
    bool eof, fail;
  } cases[] = {
      {" \t\r\n(1)", "(1)", false, false},
      {"; a comment (1)\n  x", "x", false, false},
      {"   ", "", true, false},
      // A comment running to the end is followed by one more peek.
      {";\n;\n\n; last", "", true, true},
      {"\v x", "\v x", false, false},
      {"\f x", "\f x", false, false},
      {"x ; y", "x ; y", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    SkipBlanksAndComments(in);
    EXPECT_EQ(in.eof(), c.eof);
    EXPECT_EQ(in.fail(), c.fail);
    EXPECT_EQ(Rest(in), c.rest);
  }
}

TEST(SkipBlanksAndComments, EndOfInputThenFailsOnTheNextCall) {
  std::istringstream in("  ");
  SkipBlanksAndComments(in);
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.fail());
  // The first call stopped at the end with eof set. This one peeks at a stream that is no longer
  // good, which adds the fail flag.
  SkipBlanksAndComments(in);
  EXPECT_TRUE(in.fail());
}

TEST(ClosingBracket, Pairs) {
  struct Case {
    // A slash closes itself. Characters that open nothing give -1, and so does the value -1
    // itself. '(' + 256 must not match, which it would if the argument were cut down to a char.
    int c, closer;
  } cases[] = {{'(', ')'}, {'/', '/'}, {'<', '>'}, {'[', ']'}, {'{', '}'},
               {')', -1},  {']', -1},  {'x', -1},  {'1', -1},  {-1, -1},
               {0, -1},    {'(' + 256, -1}};
  for (const Case& c : cases) EXPECT_EQ(ClosingBracket(c.c), c.closer) << c.c;
}

}  // namespace

namespace {

// The stream-buffer shortcuts must set the same flags as peek and get.
TEST(CellChars, PeekAndGetSetFlagsAsTheStreamDoes) {
  // Each letter is one call, p for peek and g for get. The scripts run past the end of the longest
  // input, so calls on an already exhausted stream are compared too.
  const char* scripts[] = {"ppgpgpp", "gggp", "pgpgpgpgp", "ggggg"};
  for (const char* script : scripts) {
    for (const char* input : {"", "a", "ab"}) {
      SCOPED_TRACE(std::string(script) + " on \"" + input + "\"");
      std::istringstream expected(input), actual(input);
      for (const char* op = script; *op; ++op) {
        int want = *op == 'p' ? expected.peek() : expected.get();
        int got = *op == 'p' ? cell_chars::Peek(actual) : cell_chars::Get(actual);
        EXPECT_EQ(got, want);
        // Compared after every step, since a flag set one call too early or too late could look
        // right at the end.
        EXPECT_EQ(actual.rdstate(), expected.rdstate());
      }
    }
  }
}

}  // namespace
