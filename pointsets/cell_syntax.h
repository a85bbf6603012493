// Reading one cell from a text stream: a cube by its minimal vertex "(0,1,-1)",
// a product of intervals "[0,1]x[1,2]x[-1,0]" or two corner points inside an
// outer bracket "[(0,0,0) (1,1,0)]". Blanks are TAB, LF, CR and SPACE; ";"
// starts a comment that runs through the end of its line.
//
// The readers rely on the standard stream flags to end: a peek at the end of
// the input sets eof, a further peek sets fail, and a failed stream delivers
// only the end marker. Characters are taken straight from the stream buffer,
// with the flags set exactly as peek, get and extraction would set them.
#pragma once

#include <cstdint>
#include <istream>
#include <limits>

#include "pointsets/point_set.h"

// Discards blanks and comments; the character after them stays in the stream.
void SkipBlanksAndComments(std::istream& in);

// The closing character for the opening bracket c, or -1 when c opens none.
int ClosingBracket(int c);

namespace cell_chars {

// A stream buffer that fails to read (a directory opened as a file, say)
// throws; the stream's own operations turn that into the bad flag, and so
// do these.
inline int ReadError(std::istream& in) {
  in.setstate(std::ios_base::badbit);
  return std::char_traits<char>::eof();
}

// What std::istream::peek does, without the sentry's cost.
inline int Peek(std::istream& in) {
  if (!in.good()) {
    in.setstate(std::ios_base::failbit);
    return std::char_traits<char>::eof();
  }
  int c;
  try {
    c = in.rdbuf()->sgetc();
  } catch (...) {
    return ReadError(in);
  }
  if (c == std::char_traits<char>::eof()) in.setstate(std::ios_base::eofbit);
  return c;
}

// What std::istream::get does.
inline int Get(std::istream& in) {
  if (!in.good()) {
    in.setstate(std::ios_base::failbit);
    return std::char_traits<char>::eof();
  }
  int c;
  try {
    c = in.rdbuf()->sbumpc();
  } catch (...) {
    return ReadError(in);
  }
  if (c == std::char_traits<char>::eof())
    in.setstate(std::ios_base::eofbit | std::ios_base::failbit);
  return c;
}

// Consumes the character just peeked (the stream is good and not at its end).
inline void Bump(std::istream& in) {
  try {
    in.rdbuf()->sbumpc();
  } catch (...) {
    ReadError(in);
  }
}

inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }

inline int Closer(int c) {
  switch (c) {
    case '(': return ')';
    case '/': return '/';
    case '<': return '>';
    case '[': return ']';
    case '{': return '}';
    default: return -1;
  }
}

inline void SkipBlanks(std::istream& in) {
  for (;;) {
    int c = Peek(in);
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      Bump(in);
    } else if (c == ';') {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    } else {
      return;
    }
  }
}

// The get area of a stream buffer, reached through pointers to its protected
// members. Sound: &GetArea::gptr is a pointer to a member of std::streambuf
// itself, so it applies to any stream buffer without a cast, and no GetArea
// is ever made.
struct GetArea : std::streambuf {
  static char* Next(std::streambuf* buf) { return (buf->*&GetArea::gptr)(); }
  static char* End(std::streambuf* buf) { return (buf->*&GetArea::egptr)(); }
  static void Skip(std::streambuf* buf, int n) { (buf->*&GetArea::gbump)(n); }
};

// Sets *value from the characters [begin, end) of "-"? digits*.
inline bool ConvertInt(bool negative, const char* begin, const char* end,
                       int32_t* value) {
  if (begin == end) return false;
  int64_t v = 0;
  for (const char* p = begin; p < end; ++p) {
    if (v <= int64_t(1) << 32) v = v * 10 + (*p - '0');
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max())
    return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// What extracting an int with operator>> does on the classic locale, called
// where "-" or a digit stands: an optional "-", then every digit that follows.
// Fails (setting the fail flag) when no digit follows the "-" or the value
// lies beyond the 32-bit range; reaching the end of the input sets eof.
inline bool ExtractInt(std::istream& in, int32_t* value) {
  std::streambuf* buf = in.rdbuf();
  // Fast path: the number ends inside the buffered characters, and gbump
  // takes them as that many calls of sbumpc would.
  const char* begin = GetArea::Next(buf);
  const char* end = GetArea::End(buf);
  if (begin && begin < end) {
    const char* p = begin;
    bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    while (p < end && IsDigit(*p)) ++p;
    if (p < end) {
      GetArea::Skip(buf, static_cast<int>(p - begin));
      if (ConvertInt(negative, digits, p, value)) return true;
      in.setstate(std::ios_base::failbit);
      return false;
    }
  }
  const int eof = std::char_traits<char>::eof();
  bool negative = false;
  int64_t v = 0;
  bool digits = false;
  int c;
  try {
    c = buf->sgetc();
    if (c == '-') {
      negative = true;
      c = buf->snextc();
    }
    while (IsDigit(c)) {
      digits = true;
      if (v <= int64_t(1) << 32) v = v * 10 + (c - '0');
      c = buf->snextc();
    }
  } catch (...) {
    in.setstate(std::ios_base::failbit);
    ReadError(in);
    return false;
  }
  std::ios_base::iostate state = std::ios_base::goodbit;
  if (c == eof) state |= std::ios_base::eofbit;
  if (negative) v = -v;
  if (!digits || v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max())
    state |= std::ios_base::failbit;
  else
    *value = static_cast<int32_t>(v);
  if (state) in.setstate(state);
  return !(state & std::ios_base::failbit);
}

}  // namespace cell_chars

// Reads a bracketed list of at most maxCoords numbers into point. Returns the
// count stored, or -1 when no opening bracket stands next (nothing consumed)
// or the list is malformed.
template <class coordtype>
int ReadPoint(std::istream& in, coordtype* point, int maxCoords) {
  using namespace cell_chars;
  int closer = Closer(Peek(in));
  if (closer < 0) return -1;
  Bump(in);
  int count = 0;
  SkipBlanks(in);
  for (;;) {
    int c = Peek(in);
    if (c == closer || count == maxCoords) break;
    if (c == '+') {
      Bump(in);
      c = Peek(in);
    }
    if (c != '-' && !IsDigit(c)) break;
    int32_t value = 0;
    if (!ExtractInt(in, &value)) return -1;
    if (value < std::numeric_limits<coordtype>::min() ||
        value > std::numeric_limits<coordtype>::max())
      return -1;
    point[count++] = static_cast<coordtype>(value);
    SkipBlanks(in);
    if (Peek(in) == ',') {
      Bump(in);
      SkipBlanks(in);
    }
  }
  if (Peek(in) != closer) return -1;
  Bump(in);
  return count;
}

// Reads one cell into leftPoint and rightPoint (each at least maxCoords long,
// never written beyond). Returns its number of coordinates; 0 when the stream
// failed before an opening bracket; -1 for a two-point cell without corner
// points. isCube, when given, receives 1 for the cube form and 0 otherwise.
// Malformed cells throw a TextException.
template <class coordtype>
int ReadCell(std::istream& in, coordtype* leftPoint, coordtype* rightPoint,
             int maxCoords, int* isCube = nullptr) {
  using namespace cell_chars;
  // Lines that do not begin with a cell are skipped whole.
  while (Closer(Peek(in)) < 0) {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    SkipBlanks(in);
    if (in.fail()) return 0;
  }
  int outerCloser = Closer(Peek(in));

  int n = ReadPoint(in, leftPoint, maxCoords);
  if (n >= 1) {
    SkipBlanks(in);
    int c = n >= 3 ? 0 : Peek(in);
    if (n >= 3 || (c != 'x' && c != 'X')) {
      for (int i = 0; i < n; ++i)
        rightPoint[i] = static_cast<coordtype>(leftPoint[i] + 1);
      if (isCube) *isCube = 1;
      return n;
    }
    rightPoint[0] = n == 2 ? leftPoint[1] : leftPoint[0];
    int i = 1;
    for (;;) {
      c = Peek(in);
      if (c != 'x' && c != 'X') break;
      if (i == maxCoords) throw TextException("Too many intervals in a product.");
      Bump(in);
      SkipBlanks(in);
      coordtype interval[2];
      int count = ReadPoint(in, interval, 2);
      if (count < 1 || in.fail())
        throw TextException("Can't read a product of intervals.");
      leftPoint[i] = interval[0];
      rightPoint[i] = count == 2 ? interval[1] : interval[0];
      ++i;
      SkipBlanks(in);
    }
    if (isCube) *isCube = 0;
    return i;
  }

  // The first bracket held no number: two corner points inside it.
  in.clear(in.rdstate() & ~std::ios_base::failbit);
  SkipBlanks(in);
  int leftCount = ReadPoint(in, leftPoint, maxCoords);
  SkipBlanks(in);
  int rightCount = ReadPoint(in, rightPoint, maxCoords);
  SkipBlanks(in);
  if (leftCount == 0 || rightCount == 0) throw TextException("Can't read a cell.");
  if (leftCount != rightCount)
    throw TextException("Different dim of left & right point.");
  if (Get(in) != outerCloser)
    throw TextException("Can't read the closing bracket of a cell.");
  SkipBlanks(in);
  if (isCube) *isCube = 0;
  return leftCount;
}
