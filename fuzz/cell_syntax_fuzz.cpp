// Arbitrary bytes read cell after cell: every call must return or throw one
// of the cell errors, write nothing outside the first maxCoords elements of
// either array, and consume input, so that the loop always ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "pointsets/cell_syntax.h"

namespace {

const int GUARD_COUNT = 8;
const Coord GUARD = 0x5a5a;

bool KnownMessage(const char* message) {
  static const char* const known[] = {
      "Too many intervals in a product.", "Can't read a product of intervals.",
      "Can't read a cell.", "Different dim of left & right point.",
      "Can't read the closing bracket of a cell."};
  for (const char* k : known)
    if (message == k || std::strcmp(message, k) == 0) return true;
  return false;
}

void CheckGuards(const Coord* array, int maxCoords) {
  for (int i = 0; i < GUARD_COUNT; ++i) {
    if (array[i] != GUARD || array[GUARD_COUNT + maxCoords + i] != GUARD) {
      std::fprintf(stderr, "ReadCell wrote outside its array\n");
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the limit: small ones reach every limit path.
  int maxCoords = 99;
  if (size > 0) {
    int pick = data[0] % 8;
    if (pick < 4) maxCoords = pick + 1;
    ++data;
    --size;
  }
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));

  const int length = GUARD_COUNT + maxCoords + GUARD_COUNT;
  Coord* left = new Coord[length];
  Coord* right = new Coord[length];
  for (int i = 0; i < length; ++i) left[i] = right[i] = GUARD;

  std::streamoff last = -1;
  for (;;) {
    int isCube = -7;
    int n;
    try {
      n = ReadCell(in, left + GUARD_COUNT, right + GUARD_COUNT, maxCoords, &isCube);
    } catch (TextException message) {
      if (!KnownMessage(message)) std::abort();
      break;
    }
    CheckGuards(left, maxCoords);
    CheckGuards(right, maxCoords);
    if (n == 0) {
      if (!in.fail() || isCube != -7) std::abort();
      break;
    }
    if (n < -1 || n > maxCoords || (isCube != 0 && isCube != 1)) std::abort();
    if (n == -1 && isCube != 0) std::abort();
    // Every cell consumes at least its outer bracket.
    std::istringstream::iostate state = in.rdstate();
    in.clear();
    std::streamoff position = in.tellg();
    in.setstate(state);
    if (position != -1 && position <= last) std::abort();
    if (position != -1) last = position;
  }
  CheckGuards(left, maxCoords);
  CheckGuards(right, maxCoords);
  delete[] left;
  delete[] right;
  return 0;
}
