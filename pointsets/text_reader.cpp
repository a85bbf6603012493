/*
 * Keeps one character of lookahead over a stream and builds words, integers and keyword matches on
 * it. Consume and SkipLine refresh nextChar after each read, so it mirrors the stream's peek while
 * there is input. Line feeds are counted only in SkipBlanks and SkipLine; the token methods use
 * Consume directly only on characters that are not blank, which keeps lineNumber right.
 */
#include "pointsets/text_reader.h"

#include <limits>

#include "pointsets/message_stream.h"

namespace {

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

int FoldLetter(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

}  // namespace

TextReader::TextReader()
    : nextChar(-1), lineNumber(0), ownedFile(nullptr), input(nullptr) {}

TextReader::TextReader(std::istream& stream)
    : nextChar(stream.peek()), lineNumber(1), ownedFile(nullptr),
      input(&stream) {}

TextReader::~TextReader() { Close(); }

int TextReader::IsBlank(int c) {
  return (c == '\t' || c == '\n' || c == '\r' || c == ' ') ? 1 : 0;
}

void TextReader::Consume() {
  input->get();
  nextChar = input->peek();
}

int TextReader::GetLineNumber() { return input ? lineNumber : 0; }

void TextReader::SkipLine() {
  if (!input || nextChar == -1) return;
  input->ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  // ignore stops either after the LF or at the end of the input, never both.
  bool endedAtLf = input->gcount() > 0 && !input->eof();
  // This peek resets gcount and can set eofbit, so the LF test has to come before it. A last line
  // without LF leaves lineNumber unchanged.
  nextChar = input->peek();
  if (endedAtLf) ++lineNumber;
}

void TextReader::SkipBlanks() {
  if (!input) return;
  for (;;) {
    if (nextChar == ';') {
      SkipLine();
      continue;
    }
    if (nextChar == -1) return;
    if (nextChar == '\n') ++lineNumber;
    if (!IsBlank(nextChar)) return;
    Consume();
  }
}

int TextReader::Peek() {
  if (!input) return -1;
  SkipBlanks();
  return nextChar;
}

int TextReader::Get() {
  if (!input) return -1;
  int c = Peek();
  Consume();
  return c;
}

// Signs are taken through Peek, so "- 5" and "+-5" both give -5. A sign with no digit after it
// stays consumed although defaultValue is returned.
int TextReader::ReadInt(int defaultValue, int allowSeparators) {
  if (!input) return 0;
  if (allowSeparators) {
    for (int c = Peek(); c == ':' || c == '=' || c == ','; c = Peek()) Get();
  }
  if (Peek() == '+') Get();
  bool negative = false;
  if (Peek() == '-') {
    negative = true;
    Get();
  }
  if (!IsDigit(Peek())) return defaultValue;
  // Unsigned arithmetic, so that long numbers wrap instead of overflowing.
  unsigned value = 0;
  // Tests nextChar, not Peek, which would skip blanks and join "1 2" into 12.
  while (IsDigit(nextChar)) {
    value = value * 10u + static_cast<unsigned>(nextChar - '0');
    Consume();
  }
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

// A word too long is split: with size 4, "abcdef" stores "abc", returns 4 and leaves "def" for the
// next call. A ";" inside a word does not end it.
int TextReader::ReadWord(char* buffer, int size) {
  if (!input) return 0;
  SkipBlanks();
  int length = 0;
  // length + 1 < size rather than length < size - 1: no overflow for any size.
  while (nextChar != -1 && !IsBlank(nextChar) && length + 1 < size) {
    if (buffer) buffer[length] = static_cast<char>(nextChar);
    ++length;
    Consume();
  }
  // A buffer of no characters has no room even for the NUL.
  if (buffer && size > 0) buffer[length] = '\0';
  return length + 1;
}

int TextReader::GetStatus() {
  if (ownedFile) return 1;
  if (input) return 13;
  return 0;
}

int TextReader::Expect(const char* text) {
  if (!input) return 0;
  const char* t = text;
  while (IsBlank(static_cast<unsigned char>(*t))) ++t;
  while (*t) {
    int c = FoldLetter(Get());
    int expected = FoldLetter(static_cast<unsigned char>(*t));
    // The end of the input (-1) matches no character of the text.
    if (c != expected) {
      messageStream4 << "Error (line " << lineNumber << "): " << '"' << text
                     << "\" expected.\n"
                     << "Letter '" << static_cast<char>(c)
                     << "' found instead.\n";
      // The characters matched so far and the mismatching one stay consumed.
      return -1;
    }
    ++t;
    while (IsBlank(static_cast<unsigned char>(*t))) ++t;
  }
  return 0;
}

int TextReader::Open(const char* fileName) {
  if (input) return 1;
  std::ifstream* file = new std::ifstream(fileName, std::ios::in);
  if (file->fail() || file->bad()) {
    delete file;
    return -1;
  }
  ownedFile = file;
  input = file;
  lineNumber = 1;
  nextChar = input->peek();
  return 0;
}

// A caller's stream is only forgotten, not closed. nextChar and lineNumber keep their old values,
// which is why the other methods test input first.
void TextReader::Close() {
  if (ownedFile) {
    ownedFile->close();
    delete ownedFile;
    ownedFile = nullptr;
  }
  input = nullptr;
}
