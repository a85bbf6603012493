// A line-counting token reader over a text stream: words, integers and
// expected keywords, with blanks (TAB, LF, CR, SPACE) and ";" comments passed
// over wherever a token may begin. It reads either a file that it opens and
// owns, or a stream that the caller hands over and keeps owning.
#pragma once

#include <fstream>
#include <istream>

class TextReader {
 public:
  // A reader without input.
  TextReader();
  // Reads the stream without owning it.
  explicit TextReader(std::istream& stream);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // 1 for TAB, LF, CR and SPACE, else 0.
  static int IsBlank(int c);

  // The line on which the next character stands; 0 without input.
  int GetLineNumber();
  // Discards the rest of the current line through its LF.
  void SkipLine();
  // Discards blanks and comments.
  void SkipBlanks();
  // The next character after blanks and comments, or -1 at the end of the
  // input or without input.
  int Peek();
  // As Peek, and consumes that character.
  int Get();
  // The integer that follows (separators ":", "=" and "," in front of it are
  // passed over when allowed), or defaultValue when no digit follows; 0
  // without input. The value wraps around in 32 bits.
  int ReadInt(int defaultValue, int allowSeparators);
  // Reads a word up to the next blank, at most size - 1 characters, and
  // stores it NUL-terminated when a buffer is given. Returns its length plus
  // 1; 0 without input.
  int ReadWord(char* buffer, int size);
  // 1 when reading an owned file, 13 when reading a given stream, else 0.
  int GetStatus();
  // Matches the text's non-blank characters, letters folded to lower case,
  // against the input. 0 on a match, -1 at the first mismatch, which is
  // reported on messageStream4.
  int Expect(const char* text);
  // 0 when the file was opened, -1 when it cannot be, 1 when the reader
  // already has input.
  int Open(const char* fileName);
  // Closes an owned file; the reader has no input afterwards.
  void Close();

  // The next character as the stream's peek gives it (0..255, -1 at the end).
  int nextChar;
  // The line of nextChar, counted from 1.
  int lineNumber;
  // The file that Open opened, or none.
  std::ifstream* ownedFile;
  // The stream being read (ownedFile or the caller's), or none.
  std::istream* input;

 private:
  // Takes one character and peeks at the next.
  void Consume();
};
