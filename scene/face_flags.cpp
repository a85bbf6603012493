// The visible faces of the cubes. A face is visible unless another cube of
// the scene, of any group, lies behind it; vertices, edges and squares hide
// nothing. Each pair of neighbours is found once, from the cube on its
// negative side: both lose the face between them.
#include "scene/face_flags.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr unsigned char ALL_FACES =
    FACE_POS_X | FACE_NEG_X | FACE_POS_Y | FACE_NEG_Y | FACE_POS_Z | FACE_NEG_Z;

// Coordinates wrap: the neighbour past 32767 is -32768, and back.
Coord Step(Coord c, int delta) {
  return static_cast<Coord>(static_cast<std::uint16_t>(c + delta));
}

bool SamePoint(const Coord* a, const Coord* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Cube k lies on the positive side of cube i along the axis.
inline void HideSharedFace(unsigned char* flags, int i, int k, int axis) {
  flags[i] &= static_cast<unsigned char>(~(1 << (2 * axis)));
  flags[k] &= static_cast<unsigned char>(~(2 << (2 * axis)));
}

// Files mostly list cubes row by row, so the neighbour of a cube tends to
// follow the neighbour of the cube before it; that guess is checked by value
// before the set is searched. A set holds each point once, so a guess that
// matches is the cube the search would find. Stops, the flags half done,
// as soon as more than one lookup in eight has missed its guess (past a
// first thousand): the file is not in rows then.
bool FindNeighboursByGuess(PointSet<Coord>& cubes, unsigned char* flags) {
  const int n = cubes.pointCount;
  long searches = 0;
  int lastFound[3] = {-1, -1, -1};
  for (int i = 0; i < n; ++i) {
    const Coord* cube = cubes[i];
    Coord p[3] = {cube[0], cube[1], cube[2]};
    for (int axis = 0; axis < 3; ++axis) {
      p[axis] = Step(p[axis], 1);
      const int guess = lastFound[axis] + 1;
      int k;
      if (guess < n && SamePoint(cubes[guess], p)) {
        k = guess;
      } else {
        if (++searches > 1024 + 3L * i / 8) return false;
        k = cubes.Find(p);
      }
      if (k >= 0) {
        HideSharedFace(flags, i, k, axis);
        lastFound[axis] = k;
      }
      p[axis] = Step(p[axis], -1);
    }
  }
  return true;
}

int BitWidth(std::uint32_t v) {
  int bits = 0;
  while (v >> bits) ++bits;
  return bits;
}

// A cube packed into one word: its offsets from the low corner of the box
// around the cubes, x in the highest field, then y, then z, and below them
// its index when the word has room for it, otherwise the index travels in
// an array of its own. Sorted, such words list the cubes x, y, z nested,
// and a neighbour along an axis lies one unit higher in that axis's field.
struct KeyLayout {
  int indexBits = 0;         // 0 when the index is kept apart
  int shift[3] = {0, 0, 0};  // lowest bit of each axis's field
  int width[3] = {0, 0, 0};
  std::uint16_t low[3] = {0, 0, 0};
  // The axis spans all 65536 values, so its highest offset neighbours its
  // lowest: 32767 + 1 is -32768.
  bool wraps[3] = {false, false, false};
  int totalBits = 0;
  bool separateIndex = false;
};

KeyLayout MakeKeyLayout(const PointSet<Coord>& cubes) {
  KeyLayout layout;
  int fieldBits = 0;
  int width[3];
  for (int axis = 0; axis < 3; ++axis) {
    const int range = int(cubes.maxCorner[axis]) - int(cubes.minCorner[axis]) + 1;
    layout.low[axis] = static_cast<std::uint16_t>(cubes.minCorner[axis]);
    width[axis] = BitWidth(static_cast<std::uint32_t>(range - 1));
    layout.wraps[axis] = range == 65536;
    fieldBits += width[axis];
  }
  const int indexBits = BitWidth(static_cast<std::uint32_t>(cubes.pointCount - 1));
  // At most 48 bits of fields: with the index they fill a word unless the
  // cubes spread far and are many.
  layout.separateIndex = fieldBits + indexBits > 64;
  layout.indexBits = layout.separateIndex ? 0 : indexBits;
  int shift = layout.indexBits;
  for (int axis = 2; axis >= 0; --axis) {
    layout.width[axis] = width[axis];
    layout.shift[axis] = shift;
    shift += width[axis];
  }
  layout.totalBits = shift;
  return layout;
}

// Least significant digit first over the key fields only; index bits below
// them are distinct and need no sorting. A separate index array moves with
// its keys. Digits of up to 12 bits keep the counts in the first-level cache.
void SortKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint32_t>& indices,
              const KeyLayout& layout) {
  const int keyBits = layout.totalBits - layout.indexBits;
  if (keyBits == 0) return;
  const int passes = (keyBits + 11) / 12;
  const int digitBits = (keyBits + passes - 1) / passes;
  const std::size_t buckets = std::size_t(1) << digitBits;
  const std::uint64_t digitMask = buckets - 1;
  std::vector<std::uint32_t> counts(buckets * passes, 0);
  for (const std::uint64_t key : keys) {
    for (int pass = 0; pass < passes; ++pass) {
      const int shift = layout.indexBits + pass * digitBits;
      ++counts[pass * buckets + ((key >> shift) & digitMask)];
    }
  }
  std::vector<std::uint64_t> spareKeys(keys.size());
  std::vector<std::uint32_t> spareIndices(indices.size());
  for (int pass = 0; pass < passes; ++pass) {
    std::uint32_t* count = &counts[pass * buckets];
    // A digit that all keys share leaves the order as it is.
    if (std::find(count, count + buckets, keys.size()) != count + buckets) continue;
    std::uint32_t start = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
      const std::uint32_t c = count[b];
      count[b] = start;
      start += c;
    }
    const int shift = layout.indexBits + pass * digitBits;
    if (indices.empty()) {
      for (const std::uint64_t key : keys) spareKeys[count[(key >> shift) & digitMask]++] = key;
    } else {
      for (std::size_t j = 0; j < keys.size(); ++j) {
        const std::uint32_t to = count[(keys[j] >> shift) & digitMask]++;
        spareKeys[to] = keys[j];
        spareIndices[to] = indices[j];
      }
      indices.swap(spareIndices);
    }
    keys.swap(spareKeys);
  }
}

// Sorts the packed cubes once and walks the sorted list with one follower
// per axis: the follower stops at the first cube not below the neighbour
// wanted, since the wanted keys rise with the cubes.
void FindNeighboursBySorting(PointSet<Coord>& cubes, unsigned char* flags,
                             const KeyLayout& layout) {
  const int n = cubes.pointCount;
  std::vector<std::uint64_t> keys(n);
  std::vector<std::uint32_t> indices(layout.separateIndex ? n : 0);
  for (int i = 0; i < n; ++i) {
    const Coord* cube = cubes[i];
    std::uint64_t key = layout.separateIndex ? 0 : static_cast<std::uint64_t>(i);
    for (int axis = 0; axis < 3; ++axis) {
      const std::uint16_t offset =
          static_cast<std::uint16_t>(static_cast<std::uint16_t>(cube[axis]) - layout.low[axis]);
      key |= std::uint64_t(offset) << layout.shift[axis];
    }
    keys[i] = key;
    if (layout.separateIndex) indices[i] = static_cast<std::uint32_t>(i);
  }
  SortKeys(keys, indices, layout);

  const std::uint64_t indexMask = (std::uint64_t(1) << layout.indexBits) - 1;
  auto keyAt = [&](int p) { return keys[p] >> layout.indexBits; };
  auto indexAt = [&](int p) {
    return static_cast<int>(layout.separateIndex ? indices[p] : keys[p] & indexMask);
  };
  int follower[3] = {0, 0, 0};
  for (int p = 0; p < n; ++p) {
    const std::uint64_t key = keyAt(p);
    const int i = indexAt(p);
    for (int axis = 0; axis < 3; ++axis) {
      const int shift = layout.shift[axis] - layout.indexBits;
      const std::uint64_t fieldMax = (std::uint64_t(1) << layout.width[axis]) - 1;
      if (((key >> shift) & fieldMax) == fieldMax) {
        // The highest offset has no neighbour inside the box, unless the
        // axis wraps; those few cubes are looked up in the set.
        if (layout.wraps[axis]) {
          Coord q[3] = {cubes[i][0], cubes[i][1], cubes[i][2]};
          q[axis] = Step(q[axis], 1);
          const int k = cubes.Find(q);
          if (k >= 0) HideSharedFace(flags, i, k, axis);
        }
        continue;
      }
      const std::uint64_t wanted = key + (std::uint64_t(1) << shift);
      int& q = follower[axis];
      if (q <= p) q = p + 1;
      while (q < n && keyAt(q) < wanted) ++q;
      if (q < n && keyAt(q) == wanted) HideSharedFace(flags, i, indexAt(q), axis);
    }
  }
}

}  // namespace

void ComputeFaceFlags(CubicalScene& s) {
  PointSet<Coord>& cubes = s.cellSets[3];
  const int n = cubes.pointCount;
  delete[] s.faceFlags;
  s.faceFlags = new unsigned char[n];
  std::fill(s.faceFlags, s.faceFlags + n, ALL_FACES);
  if (n == 0) return;
  // Once the guesses miss more often than a file in rows makes them, the
  // order of the file says nothing: sorting costs the same for any order.
  if (FindNeighboursByGuess(cubes, s.faceFlags)) return;
  std::fill(s.faceFlags, s.faceFlags + n, ALL_FACES);
  FindNeighboursBySorting(cubes, s.faceFlags, MakeKeyLayout(cubes));
}
