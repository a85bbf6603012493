// Reading data files of cells into the scene: tokens between cells, groups,
// and the sorting of each cell by the axes it spans.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <locale>
#include <streambuf>
#include <vector>

#include "pointsets/cell_syntax.h"
#include "scene/cubical_scene.h"

namespace {

// Passes a stream's characters through its own buffer so that the reader
// can look back over what it has just consumed.
class LookBackBuffer : public std::streambuf {
 public:
  explicit LookBackBuffer(std::streambuf* source)
      : source(source), buffer(PUTBACK_SIZE + BLOCK_SIZE) {}

  // True when a line feed lies between the read position and the last
  // consumed character that is not a space, tab or carriage return. After
  // a cell, which ends in skipped blanks and comments, that tells whether
  // the skipping crossed a line end (a comment always ends with its LF).
  bool CrossedLineEnd() const {
    for (const char* p = gptr(); p != eback();) {
      const char c = *--p;
      if (c == '\n') return true;
      if (c != ' ' && c != '\t' && c != '\r') return false;
    }
    return crossedBeforeBuffer;
  }

  bool ReadFailed() const { return readFailed; }

  // The characters read but not yet consumed, and consuming n of them.
  const char* Next() const { return gptr(); }
  const char* End() const { return egptr(); }
  void Consume(int n) { gbump(n); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    crossedBeforeBuffer = CrossedLineEnd();
    // Keep the last few characters read so that they can be put back.
    std::size_t keep = 0;
    if (gptr() != nullptr) {
      keep = std::min<std::size_t>(PUTBACK_SIZE, gptr() - eback());
      std::copy(gptr() - keep, gptr(), buffer.data() + PUTBACK_SIZE - keep);
    }
    char* start = buffer.data() + PUTBACK_SIZE;
    const std::streamsize n = Fill(start);
    if (n <= 0) {
      setg(start - keep, start, start);
      return traits_type::eof();
    }
    setg(start - keep, start, start + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  // Copies what the source holds buffered, refilling it until the block is
  // full or the input ends. The source is never asked for more than one of
  // its own refills at a time: a refill that fails (a short read, then an
  // error) then loses nothing that was read before it, and the characters
  // gathered so far are delivered before the end.
  std::streamsize Fill(char* start) {
    using cell_chars::GetArea;
    std::streamsize filled = 0;
    while (filled < std::streamsize(BLOCK_SIZE) && !readFailed) {
      std::streamsize held = 0;
      if (GetArea::Next(source) != nullptr) held = GetArea::End(source) - GetArea::Next(source);
      if (held <= 0) {
        try {
          const int_type c = source->sgetc();
          if (traits_type::eq_int_type(c, traits_type::eof())) break;
          if (GetArea::Next(source) != nullptr)
            held = GetArea::End(source) - GetArea::Next(source);
          if (held <= 0) {
            // An unbuffered source hands over one character at a time.
            source->sbumpc();
            start[filled++] = traits_type::to_char_type(c);
            continue;
          }
        } catch (...) {
          // A read error (a bad disk, a directory) ends the input like its end.
          readFailed = true;
          break;
        }
      }
      const std::streamsize n = std::min(held, std::streamsize(BLOCK_SIZE) - filled);
      std::memcpy(start + filled, GetArea::Next(source), static_cast<std::size_t>(n));
      GetArea::Skip(source, static_cast<int>(n));
      filled += n;
    }
    return filled;
  }

  static constexpr std::size_t PUTBACK_SIZE = 16;
  static constexpr std::size_t BLOCK_SIZE = 1 << 16;
  std::streambuf* source;
  std::vector<char> buffer;
  bool crossedBeforeBuffer = false;
  bool readFailed = false;
};

void SkipLine(std::istream& in) {
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

bool IsCoefficientStart(int c) { return c == '-' || (c >= '0' && c <= '9'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Most files are nothing but cubes written "(x,y,z)": such a cube is taken
// straight from the characters read, when it lies wholly among them, with
// no blank, sign or comment inside and each number in the coordinate range.
// It then ends where the general reading of a cell ends, but for the blanks
// after it, which the next pass skips alike. Anything else is left to the
// general reading, with nothing consumed. The corners become what ReadCell
// makes of a cube, the far one a unit further on, in Coord arithmetic.
bool ReadPlainCube(LookBackBuffer& buffer, Coord* leftPoint, Coord* rightPoint) {
  const char* begin = buffer.Next();
  const char* end = buffer.End();
  if (begin == nullptr || end - begin < 7 || *begin != '(') return false;
  const char* p = begin + 1;
  int values[3];
  for (int k = 0; k < 3; ++k) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* digits = p;
    int v = 0;
    // Six digits at most: longer numbers, leading zeros and all, take the
    // general way.
    while (p < end && IsDigit(*p) && p - digits < 6) v = v * 10 + (*p++ - '0');
    if (p == digits || p == end || IsDigit(*p)) return false;
    if (negative) v = -v;
    if (v < -32768 || v > 32767) return false;
    if (*p != (k < 2 ? ',' : ')')) return false;
    ++p;
    values[k] = v;
  }
  for (int k = 0; k < 3; ++k) {
    leftPoint[k] = static_cast<Coord>(values[k]);
    rightPoint[k] = static_cast<Coord>(leftPoint[k] + 1);
  }
  buffer.Consume(static_cast<int>(p - begin));
  return true;
}

}  // namespace

int ReadCellStream(CubicalScene& s, std::istream& source) {
  if (source.rdbuf() == nullptr) return 0;
  LookBackBuffer buffer(source.rdbuf());
  std::istream in(&buffer);
  in.imbue(std::locale::classic());
  in.setstate(source.rdstate());

  // A cell written with fewer than three coordinates takes the missing ones
  // from the cells before it in the same stream, so the buffers are never
  // cleared between cells.
  Coord leftPoint[MAX_CELL_COORDS] = {};
  Coord rightPoint[MAX_CELL_COORDS] = {};
  int groupCellCount = 0;

  // Every pass consumes a character or fails the stream, which happens at
  // the first read after the end of input.
  while (!in.fail()) {
    SkipBlanksAndComments(in);
    const int c = in.peek();
    if (c == 'g' && groupCellCount > 0) {
      CloseGroup(s);
      groupCellCount = 0;
      SkipLine(in);
    } else if (IsCoefficientStart(c)) {
      // Coefficients in front of cells mean nothing here.
      std::int32_t coefficient;
      in >> coefficient;
      SkipBlanksAndComments(in);
      if (in.peek() == '*') in.get();
    } else if (c == '(' && ReadPlainCube(buffer, leftPoint, rightPoint)) {
      s.cellSets[3].Add(leftPoint);
      ++groupCellCount;
    } else if (ClosingBracket(c) != -1) {
      int isCube = 0;
      int n;
      try {
        n = ReadCell(in, leftPoint, rightPoint, MAX_CELL_COORDS, &isCube);
      } catch (...) {
        break;  // the cells before the bad one stay, in a group of their own
      }
      if (n < 1 || n == MAX_CELL_COORDS) {
        // The bad cell goes with the rest of its own line, but no further:
        // when the blanks after it already crossed a line end, the line the
        // stream stands on is the next one.
        if (!buffer.CrossedLineEnd()) SkipLine(in);
        continue;
      }
      int d = 3;
      if (!isCube) {
        int spanMask = 0;
        d = 0;
        for (int j = 0; j < 3; ++j) {
          if (leftPoint[j] != rightPoint[j]) {
            spanMask |= 1 << j;
            ++d;
          }
        }
        leftPoint[3] = static_cast<Coord>(spanMask);
      }
      s.cellSets[d].Add(leftPoint);
      ++groupCellCount;  // a cell stored before still counts for its group
    } else {
      SkipLine(in);
    }
  }
  if (groupCellCount > 0) CloseGroup(s);
  if (buffer.ReadFailed()) in.setstate(std::ios_base::badbit);
  source.setstate(in.rdstate());
  return 0;
}

int ReadCellFile(CubicalScene& s, const char* fileName) {
  if (fileName == nullptr) return -1;
  std::ifstream file(fileName);
  if (!file) return -1;
  ReadCellStream(s, file);
  return 0;
}
