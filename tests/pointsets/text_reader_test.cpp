/*
 * Feeds TextReader short strings and small files and checks what it returns, which character comes
 * next and which line it has reached. The reading calls share one position and one look-ahead
 * character, so many tests chain several calls and then look at what was left unread. Blanks and
 * comments, which run from a semicolon to the end of the line, are skipped before an item is read.
 * The last tests compare files the reader opens with streams handed to it, and pin the results
 * given without any input.
 */
#include "pointsets/text_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pointsets/message_stream.h"
#include "tests/test_files.h"

namespace {

// Captures everything written to messageStream4 while it lives.
class CapturedMessages {
 public:
  // The old target is saved before the body replaces it. The destructor body puts it back before
  // text is destroyed, so messageStream4 keeps no pointer to a dead stream, even when a fatal
  // assertion leaves the test early.
  CapturedMessages() : saved(messageStream4.consoleStream) {
    messageStream4.consoleStream = &text;
  }
  ~CapturedMessages() { messageStream4.consoleStream = saved; }
  std::string str() const { return text.str(); }

 private:
  std::ostream* saved;
  std::ostringstream text;
};

TEST(TextReaderTest, OnlyTabLfCrAndSpaceAreBlank) {
  // The range starts at -1, the value for the end of the input, which must not pass as a blank or
  // skipping blanks would never end.
  for (int c = -1; c < 256; ++c) {
    int expected = (c == 9 || c == 10 || c == 13 || c == 32) ? 1 : 0;
    EXPECT_EQ(TextReader::IsBlank(c), expected) << "character " << c;
  }
}

TEST(TextReaderTest, PeekSkipsBlanksAndCommentsAndCountsLines) {
  struct Case {
    const char* input;
    int peeked;
    int line;
  };
  const Case cases[] = {
      {"; comment\n  word", 'w', 2},
      {"", -1, 1},
      {"a", 'a', 1},
      {"\r\n\t x", 'x', 2},
      // Comments end at their LF, which counts; the last one has none.
      {"\n\n;x\n;y", -1, 4},
      {";\n;\n", -1, 3},
      {" ;a;b\n;c\nz", 'z', 3},
      // Vertical tab and form feed are not blanks.
      {"\v", '\v', 1},
      {"\f", '\f', 1},
      // Bytes above 127 come out as 128..255, never negative.
      {"\n\xE9", 0xE9, 2},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    TextReader reader(in);
    EXPECT_EQ(reader.Peek(), c.peeked) << c.input;
    EXPECT_EQ(reader.GetLineNumber(), c.line) << c.input;
    // Peeking again consumes nothing more.
    EXPECT_EQ(reader.Peek(), c.peeked) << c.input;
    EXPECT_EQ(reader.GetLineNumber(), c.line) << c.input;
  }
}

TEST(TextReaderTest, SkipLineAndGet) {
  std::istringstream in("ab c\n  d;e\nf g");
  TextReader reader(in);
  EXPECT_EQ(reader.Get(), 'a');
  reader.SkipLine();
  EXPECT_EQ(reader.GetLineNumber(), 2);
  EXPECT_EQ(reader.nextChar, ' ');
  EXPECT_EQ(reader.Get(), 'd');
  // A ";" reached by Get is a comment: the rest of its line goes.
  EXPECT_EQ(reader.Get(), 'f');
  EXPECT_EQ(reader.GetLineNumber(), 3);
  // The last line has no LF: skipping it does not count a line.
  reader.SkipLine();
  EXPECT_EQ(reader.nextChar, -1);
  EXPECT_EQ(reader.GetLineNumber(), 3);
  reader.SkipLine();
  EXPECT_EQ(reader.Get(), -1);
  EXPECT_EQ(reader.Get(), -1);
  EXPECT_EQ(reader.GetLineNumber(), 3);
}

TEST(TextReaderTest, ReadWord) {
  struct Case {
    const char* input;
    int size;
    // A word ends at a blank or after size - 1 characters, and the rest is left for the next call:
    // with size 3, "abcde" comes as "ab", "cd" and "e". A ";" starts a comment only where a word
    // could begin, so it stays inside "abc;def".
    std::vector<std::string> words;  // one per call, in order
    int lineAfter;
  };
  const Case cases[] = {
      {"abc;def ghi", 32, {"abc;def", "ghi", "", ""}, 1},
      {"abcdef", 4, {"abc", "def", ""}, 1},
      {"abcde", 3, {"ab", "cd", "e", ""}, 1},
      // Size 1 has room for the NUL alone and reads nothing.
      {"abc", 1, {"", "", ""}, 1},
      {"; note\n\t word\r\nnext", 16, {"word", "next", ""}, 3},
      {"\x01\xFF x", 8, {"\x01\xFF", "x"}, 1},
      {"", 8, {"", ""}, 1},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    TextReader reader(in);
    for (const std::string& word : c.words) {
      // Bytes past size must never be written.
      char buffer[40];
      std::memset(buffer, '#', sizeof buffer);
      int result = reader.ReadWord(buffer, c.size);
      EXPECT_EQ(result, static_cast<int>(word.size()) + 1) << c.input;
      EXPECT_EQ(std::string(buffer, word.size()), word) << c.input;
      EXPECT_EQ(buffer[word.size()], '\0') << c.input;
      for (size_t i = c.size; i < sizeof buffer; ++i)
        ASSERT_EQ(buffer[i], '#') << c.input << " byte " << i;
    }
    EXPECT_EQ(reader.GetLineNumber(), c.lineAfter) << c.input;
  }
}

TEST(TextReaderTest, ReadWordLeavesItsEndUnreadAndWorksWithoutBuffer) {
  std::istringstream in("hello world\nagain");
  TextReader reader(in);
  EXPECT_EQ(reader.ReadWord(nullptr, 100), 6);
  EXPECT_EQ(reader.nextChar, ' ');
  // Without a buffer the characters are still consumed and counted, so the size limit splits
  // "world" into "wo" here and "rld" in the next call.
  EXPECT_EQ(reader.ReadWord(nullptr, 3), 3);  // "wo"
  char buffer[8];
  EXPECT_EQ(reader.ReadWord(buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "rld");
  // The LF that ended the word has not been passed, so the line number stays 1 until the Peek
  // below skips it.
  EXPECT_EQ(reader.nextChar, '\n');
  EXPECT_EQ(reader.GetLineNumber(), 1);
  // Sizes below 1 read nothing and, with a buffer, write nothing.
  char untouched = '#';
  EXPECT_EQ(reader.ReadWord(nullptr, 0), 1);
  EXPECT_EQ(reader.ReadWord(nullptr, INT_MIN), 1);
  EXPECT_EQ(reader.ReadWord(&untouched, 0), 1);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(reader.Peek(), 'a');
  EXPECT_EQ(reader.GetLineNumber(), 2);
}

TEST(TextReaderTest, ReadInt) {
  struct Case {
    const char* input;
    int defaultValue;
    // With 1, commas, colons and equals signs may stand before the number in any mix; with 0 they
    // stop the read and the default is returned. A "+" and then a "-" may follow, in that order,
    // so "+-5" is -5 while "-+5" gives the default and leaves the "+" unread.
    int separators;
    // Large numbers are reduced modulo 2^32 and read as signed: 99999999999 - 23 * 4294967296 =
    // 1215752191, and 4294967295 is -1, which the minus sign turns into 1.
    int result;
    int peekAfter;  // the next non-blank character once the number is read
  };
  const Case cases[] = {
      {"x", 7, 0, 7, 'x'},
      {"-x", 7, 0, 7, 'x'},  // the "-" stays consumed
      {" = -12;", 7, 1, -12, -1},
      {"=5", 7, 0, 7, '='},
      {",5", 7, 0, 7, ','},
      {"+-5", 0, 0, -5, -1},
      {"-+5", 7, 0, 7, '+'},
      {"--5", 7, 0, 7, '-'},
      {":=,:3 4", 0, 1, 3, '4'},
      {", ; comment\n = + - ; more\n 12ab", 0, 1, -12, 'a'},
      {"007", 1, 0, 7, -1},
      {"1 2", 0, 0, 1, '2'},
      {"", 9, 1, 9, -1},
      {"2147483647", 0, 0, 2147483647, -1},
      // No overflow test: the value wraps around in 32 bits.
      {"2147483648", 0, 0, INT_MIN, -1},
      {"-2147483648", 0, 0, INT_MIN, -1},
      {"4294967296", 0, 0, 0, -1},
      {"4294967297", 0, 0, 1, -1},
      {"99999999999", 0, 0, 1215752191, -1},
      {"-4294967295", 0, 0, 1, -1},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    TextReader reader(in);
    EXPECT_EQ(reader.ReadInt(c.defaultValue, c.separators), c.result)
        << c.input;
    EXPECT_EQ(reader.Peek(), c.peekAfter) << c.input;
  }
}

TEST(TextReaderTest, ReadIntCountsLinesBeforeTheNumber) {
  std::istringstream in("; head\n\n  =\n42\n");
  TextReader reader(in);
  EXPECT_EQ(reader.ReadInt(0, 1), 42);
  EXPECT_EQ(reader.GetLineNumber(), 4);
  EXPECT_EQ(reader.ReadInt(5, 1), 5);
  EXPECT_EQ(reader.GetLineNumber(), 5);
}

TEST(TextReaderTest, Expect) {
  struct Case {
    const char* text;
    const char* input;
    // A match gives 0. The first difference gives -1 and its character is consumed: "BEGUN"
    // against "begin" stops at the U and leaves the N. Blanks are ignored in text and input alike.
    int result;
    // Quotes text as given but the found letter in lower case, so the U appears as 'u'. At the end
    // of the input the -1 is printed as a char, the byte 0xFF.
    std::string message;
    int peekAfter;
  };
  const Case cases[] = {
      {"end", "E n d", 0, "", -1},
      {"a b", "ab", 0, "", -1},
      {"END", "end.", 0, "", '.'},
      {"end", "e ; note\n n\n\td x", 0, "", 'x'},
      {"", "xyz", 0, "", 'x'},
      {" \t\r\n", "xyz", 0, "", 'x'},
      {"begin", "BEGUN",
       -1, "Error (line 1): \"begin\" expected.\nLetter 'u' found instead.\n",
       'N'},
      {"BEGIN", "bx", -1,
       "Error (line 1): \"BEGIN\" expected.\nLetter 'x' found instead.\n", -1},
      {" a b ", "a\n\n  c d", -1,
       "Error (line 3): \" a b \" expected.\nLetter 'c' found instead.\n",
       'd'},
      {"end", "", -1,
       "Error (line 1): \"end\" expected.\nLetter '\xFF' found instead.\n", -1},
      {"end", "en\n", -1,
       "Error (line 2): \"end\" expected.\nLetter '\xFF' found instead.\n", -1},
      // The end of the input matches not even the byte 0xFF.
      {"\xFF", "", -1,
       "Error (line 1): \"\xFF\" expected.\nLetter '\xFF' found instead.\n", -1},
      // Only A to Z fold: "[" is not "{", and bytes above 127 stay as they are.
      {"[", "{", -1,
       "Error (line 1): \"[\" expected.\nLetter '{' found instead.\n", -1},
      {"\xC9", "\xE9", -1,
       "Error (line 1): \"\xC9\" expected.\nLetter '\xE9' found instead.\n", -1},
      {"\xE9t\xE9", "\xE9T\xE9!", 0, "", '!'},
  };
  for (const Case& c : cases) {
    CapturedMessages messages;
    std::istringstream in(c.input);
    TextReader reader(in);
    EXPECT_EQ(reader.Expect(c.text), c.result) << c.input;
    EXPECT_EQ(messages.str(), c.message) << c.input;
    EXPECT_EQ(reader.Peek(), c.peekAfter) << c.input;
  }
}

// Every letter, A and Z included, matches itself in either case; the
// neighbours of the two ranges ("@", "[", "`", "{") fold to nothing.
TEST(TextReaderTest, ExpectFoldsTheWholeAlphabetBothWays) {
  const std::string lower = "abcdefghijklmnopqrstuvwxyz";
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (std::size_t i = 0; i < lower.size(); ++i) {
    for (const std::string& text : {lower.substr(i, 1), upper.substr(i, 1)}) {
      for (const std::string& input : {lower.substr(i, 1), upper.substr(i, 1)}) {
        CapturedMessages messages;
        std::istringstream in(input + "!");
        TextReader reader(in);
        EXPECT_EQ(reader.Expect(text.c_str()), 0) << text << " against " << input;
        EXPECT_EQ(messages.str(), "") << text << " against " << input;
        EXPECT_EQ(reader.Peek(), '!') << text << " against " << input;
      }
    }
  }
  // The whole alphabet at once, in each case against the other.
  for (const auto& pair : {std::make_pair(lower, upper), std::make_pair(upper, lower)}) {
    CapturedMessages messages;
    std::istringstream in(pair.second);
    TextReader reader(in);
    EXPECT_EQ(reader.Expect(pair.first.c_str()), 0) << pair.first;
    EXPECT_EQ(messages.str(), "");
  }
  // The characters of each pair differ by 32, as a capital and its small letter do, so folding
  // without a range check would match them.
  const char* neighbours[][2] = {{"@", "`"}, {"`", "@"}, {"[", "{"}, {"{", "["}};
  for (const auto& n : neighbours) {
    CapturedMessages messages;
    std::istringstream in(n[1]);
    TextReader reader(in);
    EXPECT_EQ(reader.Expect(n[0]), -1) << n[0] << " against " << n[1];
  }
}

class TextReaderFileTest : public ::testing::Test {
 protected:
  // Declared before path because members are initialised in that order and path is built from it.
  const ScratchFolder folder{"text-reader"};
  const std::string path = WriteBytes(folder.Path("two-lines.txt"), "first line\nsecond 12\n");
};

TEST_F(TextReaderFileTest, OpenReadsTheFileAndCloseReleasesIt) {
  TextReader reader;
  EXPECT_EQ(reader.GetStatus(), 0);
  ASSERT_EQ(reader.Open(path.c_str()), 0);
  EXPECT_EQ(reader.GetStatus(), 1);
  // For a file the reader opened, both pointers are the same. With a stream handed in, ownedFile
  // stays null and GetStatus gives 13 instead of 1.
  EXPECT_EQ(reader.input, reader.ownedFile);
  char word[16];
  EXPECT_EQ(reader.ReadWord(word, sizeof word), 6);
  EXPECT_STREQ(word, "first");
  // A second file is refused while the first is read.
  EXPECT_EQ(reader.Open(path.c_str()), 1);
  // The refused Open must not disturb the first file, so reading goes on with its second word.
  EXPECT_EQ(reader.ReadWord(word, sizeof word), 5);
  EXPECT_STREQ(word, "line");
  reader.Close();
  EXPECT_EQ(reader.GetStatus(), 0);
  EXPECT_EQ(reader.ownedFile, nullptr);
  // Once closed, the reader opens again from the start.
  ASSERT_EQ(reader.Open(path.c_str()), 0);
  reader.SkipLine();
  EXPECT_EQ(reader.ReadWord(word, sizeof word), 7);
  EXPECT_EQ(reader.ReadInt(0, 0), 12);
  EXPECT_EQ(reader.GetLineNumber(), 2);
}

TEST_F(TextReaderFileTest, OpenRefusesWhileReadingAGivenStream) {
  std::istringstream in("kept");
  TextReader reader(in);
  EXPECT_EQ(reader.Open(path.c_str()), 1);
  EXPECT_EQ(reader.GetStatus(), 13);
  EXPECT_EQ(reader.ownedFile, nullptr);
  EXPECT_EQ(reader.input, &in);
  EXPECT_EQ(reader.Get(), 'k');
  // Closing drops the stream, which keeps its place.
  reader.Close();
  EXPECT_EQ(reader.GetStatus(), 0);
  // The reader has not taken the character after the "k" out of the stream, so the stream's owner
  // can go on from there.
  EXPECT_EQ(in.get(), 'e');
}

TEST(TextReaderTest, OpenOnAMissingFileLeavesTheReaderWithoutInput) {
  TextReader reader;
  std::string missing = ::testing::TempDir() + "no/such/dir/file.txt";
  EXPECT_EQ(reader.Open(missing.c_str()), -1);
  EXPECT_EQ(reader.GetStatus(), 0);
  EXPECT_EQ(reader.input, nullptr);
  EXPECT_EQ(reader.ownedFile, nullptr);
  EXPECT_EQ(reader.GetLineNumber(), 0);
}

TEST(TextReaderTest, EveryOperationWithoutInputGivesItsFixedResult) {
  std::istringstream in("word 12 end");
  TextReader fresh;
  TextReader closed(in);
  closed.Close();
  for (TextReader* reader : {&fresh, &closed}) {
    CapturedMessages messages;
    reader->SkipLine();
    reader->SkipBlanks();
    EXPECT_EQ(reader->GetLineNumber(), 0);
    EXPECT_EQ(reader->Peek(), -1);
    EXPECT_EQ(reader->Get(), -1);
    // Without input the result is 0 and not the default 7, so a caller needs GetStatus to tell it
    // from a number 0.
    EXPECT_EQ(reader->ReadInt(7, 1), 0);
    char buffer[4] = {'#', '#', '#', '#'};
    // A result of 0 sets this apart from an empty word, which gives 1, and not even a NUL is
    // written.
    EXPECT_EQ(reader->ReadWord(buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer, 4), "####");
    // This is also the result for a match, so 0 alone does not prove that the text was there.
    EXPECT_EQ(reader->Expect("end"), 0);
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(reader->GetStatus(), 0);
  }
  // The dropped stream was not read.
  EXPECT_EQ(in.get(), 'w');
}

}  // namespace
