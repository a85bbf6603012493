// Hashed sets of integer points.
//
// A PointSet holds distinct points of one dimension (`dimension` Coords
// each), numbers them 0, 1, 2, ... in the order they were first added, finds
// them by value, and keeps the per-coordinate minimum and maximum. Points are
// never removed.
//
// Storage. Point k lives in chunk k / pointsPerChunk, at Coord
// (k mod pointsPerChunk) * dimension. A chunk holds DEFAULT_CHUNK_SIZE (3000)
// points and is allocated when its first point arrives; chunks never move and
// are freed only with the set, so a pointer from operator[] stays valid as
// long as the set exists. The table of chunk pointers grows to 2n + 13
// entries (13, 39, 91, ...) and copies pointers only.
//
// Index. hashTable has hashTableSize slots, a prime. A slot holds the index
// of a stored point, EMPTY_SLOT or DELETED_SLOT (no operation writes it;
// probing goes on past it and Add reuses the first one passed). The probe
// sequence of a point begins at HashIndex and goes on in steps of HashStep,
// computed at the first collision only; a prime size and a step in
// 1 .. size - 1 visit every slot once in `size` steps. A sequence ends at the
// slot that holds the point's index or at the first EMPTY_SLOT.
//
// Size and load. Before every lookup of Add the table is rebuilt when
// pointCount + pointCount / 5 >= hashTableSize - deletedSlots: a lookup never
// finds the table more than about five sixths full, and always finds an
// EMPTY_SLOT to end at. The new size is the smallest prime not below
// 2 * pointCount + 131 (131, 353, 727, 1361, ...), so a fresh table is under
// half full and the rebuilds cost a constant amount of work per point on
// average. Only a table of 2, 3 or 5 slots, which only initialHashSize can
// ask for, may fill up completely before the next Add grows it; Find then
// walks every slot once and returns -1.
//
// Rebuild. The old table is never read: the points are re-inserted in index
// order from the chunks into a table of EMPTY_SLOTs, which also sweeps out
// every DELETED_SLOT; a point equal to one re-inserted before is thrown as a
// repeated point. The rebuild hashes each point sixteen points ahead and
// fetches its first slot while the current point is placed.
//
// Probing fast. HashIndex and HashStep, the set's defined hash functions,
// are shifts and XORs of the coordinates; they fold structured input, such
// as a solid block of cubes, into overlapping layers of the table, so that
// most new points collide, at several probes each, and every step of a
// sequence lands on a cold cache line. Three things make such sequences cheap without
// changing the slot that any point takes, or the statistics:
// - Tag bytes. slotTags runs beside hashTable, one byte per slot: 0 where the
//   slot holds no index, otherwise 1 .. 255 made from the first hash of the
//   point whose index it holds (Tag). A probe reads the tag first. A slot
//   whose tag differs is passed without reading the slot or the point, so a
//   walk past other points touches only the tags, a quarter of the bytes of
//   hashTable; a stored point is compared only where the tags agree.
// - Look-ahead. Once the step of a sequence is known, its next PROBE_AHEAD
//   slots and their tags are fetched at once, and one more with every step,
//   so that the cache misses of one sequence overlap. A fetch is only a hint:
//   fetching a slot that the sequence never reaches changes nothing.
// - Exact modulo. The reductions by hashTableSize (first slot) and by
//   hashTableSize - 1 (step) are a multiplication and a shift with magic
//   numbers set up with each table (ExactModulo), exact for every 32-bit
//   value, in place of two divisions per lookup.
//
// Invariants (assertions check what each step relies on, in debug builds):
// - Every index 0 .. pointCount - 1 stands in exactly one slot; every other
//   slot holds EMPTY_SLOT or DELETED_SLOT.
// - slotTags[i] is 0 exactly where hashTable[i] holds no index, and otherwise
//   the Tag of the first hash of point hashTable[i].
// - hashTableSize is 0 until the first point is added, a prime from then on;
//   slotModulo and stepModulo reduce by hashTableSize and hashTableSize - 1.
// - Before every lookup of Add, pointCount + pointCount / 5 <
//   hashTableSize - deletedSlots.
// - minCorner and maxCorner are null exactly while the set is empty.
//
// Sets are used from one thread. The class-wide defaults (defaultDimension,
// defaultGridSizes, defaultWrapPeriods) are shared by every set; wrapping and
// grid sizes are kept for the users of a set, and the scene uses neither.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "pointsets/message_stream.h"

// The 16-bit signed coordinate of every point in the system.
typedef int16_t Coord;

// Errors of the library are thrown as a pointer to a constant message text.
typedef const char* TextException;

// Lookup statistics of one set.
struct HashStats {
  int32_t creationTime;  // time() when the set was constructed
  int32_t lookupCount;   // probe sequences begun (lookups and re-insertions)
  int32_t probeCount;    // steps past an occupied slot
  int32_t rehashCount;   // rebuilds of the hash table
};

const int DEFAULT_CHUNK_SIZE = 3000;
const int EMPTY_SLOT = -1;    // never used; ends every probe sequence
const int DELETED_SLOT = -2;  // probing goes on past it; Add reuses it

// HashIndex before the reduction to the table size.
template <class coordtype>
inline uint32_t RawHashIndex(const coordtype* p, int n) {
  uint32_t h = 13;
  int s = 0;  // (8 * i) mod 19
  for (int i = 0; i < n; ++i) {
    int32_t v = p[i];
    uint32_t a = static_cast<uint32_t>(v < 0 ? -v : v);
    h ^= a << s;
    s += 8;
    if (s >= 19) s -= 19;
  }
  int32_t signedH = static_cast<int32_t>(h);
  if (signedH < 0) signedH = ~signedH;
  return static_cast<uint32_t>(signedH);
}

// The first slot of a point in a table of `size` slots.
template <class coordtype>
inline int HashIndex(const coordtype* p, int n, int size) {
  assert(size >= 1 && "a first slot needs a table");
  return static_cast<int>(RawHashIndex(p, n) % static_cast<uint32_t>(size));
}

// HashStep before the reduction to the table size: a value in 0 .. 2^31 - 1.
template <class coordtype>
inline uint32_t RawHashStep(const coordtype* p, int n) {
  uint32_t h = 1313;
  int s = 3;  // (3 + 16 * i) mod 21
  for (int i = 0; i < n; ++i) {
    int32_t v = p[i];
    uint32_t a = static_cast<uint32_t>(v < 0 ? -v : v);
    h ^= a << s;
    s += 16;
    if (s >= 21) s -= 21;
  }
  int32_t signedH = static_cast<int32_t>(h);
  if (signedH < 0) signedH = ~signedH;
  return static_cast<uint32_t>(signedH);
}

// The probe step of a point in a table of `size` slots (size at least 2).
template <class coordtype>
inline int HashStep(const coordtype* p, int n, int size) {
  assert(size >= 2 && "a probe step needs a table of two slots or more");
  return static_cast<int>(RawHashStep(p, n) % static_cast<uint32_t>(size - 1)) + 1;
}

// The remainder by a divisor fixed in advance, by two multiplications in
// place of a division, exact for every 32-bit a and d >= 1. magic =
// ceil(2^64 / d) = (2^64 + e) / d with 0 <= e < d. For a = q d + r,
// magic * a = q 2^64 + (2^64 r + e a) / d, and the second term is below 2^64
// (e a < d 2^32), so it is magic * a mod 2^64. Times d and over 2^64 that is
// r + e a / 2^64 with e a < 2^64: rounded down, r. For d = 1, magic wraps to
// 0 and gives 0, as it should.
class ExactModulo {
 public:
  ExactModulo() = default;
  explicit ExactModulo(uint32_t d) : magic(UINT64_MAX / d + 1), divisor(d) {
    assert(d >= 1 && "a remainder needs a divisor of 1 or more");
  }
  uint32_t Of(uint32_t a) const {
    __extension__ typedef unsigned __int128 Wide;
    uint64_t fraction = magic * a;
    uint32_t r = static_cast<uint32_t>((static_cast<Wide>(fraction) * divisor) >> 64);
    assert(r == a % divisor && "the multiply-and-shift remainder is exact");
    return r;
  }

 private:
  uint64_t magic = 0;
  uint32_t divisor = 1;
};

template <class coordtype>
class PointSet {
 public:
  PointSet();
  ~PointSet();
  PointSet(const PointSet&) = delete;
  PointSet& operator=(const PointSet&) = delete;

  // Returns the dimension after the call; only an empty set changes it.
  int SetDimension(int d);
  // The index of p, storing it first when it is new; -1 for a null p.
  int Add(const coordtype* p);
  // The index of p, or -1 when it is not stored.
  int Find(const coordtype* p);
  // Point k inside its chunk, or null when k is out of range.
  const coordtype* operator[](int k) const {
    if (k < 0 || k >= pointCount) return nullptr;
    return chunks[k / pointsPerChunk] + (k % pointsPerChunk) * dimension;
  }
  void SetGridSize(int i, double size);
  void SetWrapPeriod(int i, coordtype period);

  // The wrapped copy of p in wrapBuffer, or p itself when nothing wraps.
  // Without a buffer, allocate makes one; otherwise it throws.
  const coordtype* WrapPoint(const coordtype* p, bool allocate = true);

  static void SetDefaultDimension(int d);

  int quiet;
  HashStats* stats;
  coordtype* minCorner;
  coordtype* maxCorner;
  int dimension;
  int pointCount;
  int chunkTableSize;
  int pointsPerChunk;
  coordtype** chunks;
  double* gridSizes;
  coordtype* wrapPeriods;
  coordtype* wrapBuffer;
  int hashTableSize;
  int deletedSlots;
  int* hashTable;
  int initialHashSize;

  // Shared by every set: what a new set adopts.
  static inline int defaultDimension = 0;
  static inline double* defaultGridSizes = nullptr;
  static inline coordtype* defaultWrapPeriods = nullptr;

 private:
  // One byte per slot: 0 where the slot holds no index, otherwise the Tag of
  // the point whose index it holds; probes read these first.
  uint8_t* slotTags = nullptr;
  static uint8_t Tag(uint32_t rawHash) {
    uint8_t t = static_cast<uint8_t>((rawHash * 0x9E3779B1u) >> 24);
    return t == 0 ? 1 : t;
  }
  const coordtype* PointAt(int k) const {
    assert(k >= 0 && k < pointCount && "a slot holds the index of a stored point");
    // The chunk size never changes from the default; a constant divides fast.
    if (pointsPerChunk == DEFAULT_CHUNK_SIZE)
      return chunks[k / DEFAULT_CHUNK_SIZE] + (k % DEFAULT_CHUNK_SIZE) * dimension;
    return chunks[k / pointsPerChunk] + (k % pointsPerChunk) * dimension;
  }
  // Runs the probe sequence for p. Returns the slot holding p's index or the
  // EMPTY_SLOT slot where it ends; -1 when every slot was visited without
  // meeting either. With firstDeleted, the first DELETED_SLOT slot passed is
  // stored there (-1 when none).
  int Probe(const coordtype* p, int* firstDeleted, uint8_t* tag) {
    return ProbeFrom(p, RawHashIndex(p, dimension), firstDeleted, tag);
  }
  // Probe with the raw first-slot hash of p already known.
  int ProbeFrom(const coordtype* p, uint32_t raw, int* firstDeleted,
                uint8_t* tag);
  void Rebuild();
  // Starts fetching a slot and its tag. A probe that ends there reads the
  // slot, and Add writes it.
  void Prefetch(int slot) const {
    __builtin_prefetch(slotTags + slot);
    __builtin_prefetch(hashTable + slot);
  }
  // Slots of a probe sequence fetched ahead of the one being read.
  static const int PROBE_AHEAD = 4;
  // Reductions modulo hashTableSize (first slot) and hashTableSize - 1
  // (step), set up with each table.
  ExactModulo slotModulo;
  ExactModulo stepModulo;
  bool SamePoint(int k, const coordtype* p) const {
    const coordtype* q = PointAt(k);
    for (int i = 0; i < dimension; ++i)
      if (q[i] != p[i]) return false;
    return true;
  }
};

// The smallest prime not below x.
inline int SmallestPrimeNotBelow(int x) {
  for (int n = x < 2 ? 2 : x;; ++n) {
    if (n < 4) return n;
    if (n % 2 == 0) continue;
    bool prime = true;
    for (int d = 3; d <= n / d; d += 2) {
      if (n % d == 0) {
        prime = false;
        break;
      }
    }
    if (prime) return n;
  }
}

template <class coordtype>
PointSet<coordtype>::PointSet()
    : quiet(1), stats(nullptr), minCorner(nullptr), maxCorner(nullptr),
      dimension(0), pointCount(0), chunkTableSize(0),
      pointsPerChunk(DEFAULT_CHUNK_SIZE), chunks(nullptr), gridSizes(nullptr),
      wrapPeriods(nullptr), wrapBuffer(nullptr), hashTableSize(0),
      deletedSlots(0), hashTable(nullptr), initialHashSize(0) {
  if (defaultDimension > 0) SetDimension(defaultDimension);
  stats = new HashStats;
  stats->creationTime = static_cast<int32_t>(time(nullptr));
  stats->lookupCount = 0;
  stats->probeCount = 0;
  stats->rehashCount = 0;
}

template <class coordtype>
PointSet<coordtype>::~PointSet() {
  for (int k = 0; k < chunkTableSize; ++k) delete[] chunks[k];
  delete[] chunks;
  delete[] gridSizes;
  delete[] wrapPeriods;
  delete[] wrapBuffer;
  delete[] minCorner;
  delete[] maxCorner;
  delete[] hashTable;
  delete[] slotTags;
  delete stats;
}

template <class coordtype>
void PointSet<coordtype>::SetDefaultDimension(int d) {
  if (d <= 0 || d == defaultDimension) return;
  if (d > defaultDimension) {
    // The tables would be too short for the new dimension.
    delete[] defaultGridSizes;
    defaultGridSizes = nullptr;
    delete[] defaultWrapPeriods;
    defaultWrapPeriods = nullptr;
  }
  defaultDimension = d;
}

template <class coordtype>
int PointSet<coordtype>::SetDimension(int d) {
  if (d > 0) SetDefaultDimension(d);
  if (pointCount != 0 || d <= 0) return dimension;
  if (d <= dimension) {
    dimension = d;
    return d;
  }
  dimension = d;
  delete[] gridSizes;
  gridSizes = nullptr;
  for (int i = 0; i < d; ++i)
    if (defaultGridSizes && defaultGridSizes[i] > 0)
      SetGridSize(i, defaultGridSizes[i]);
  delete[] wrapPeriods;
  wrapPeriods = nullptr;
  for (int i = 0; i < d; ++i)
    if (defaultWrapPeriods && defaultWrapPeriods[i] >= 0)
      SetWrapPeriod(i, defaultWrapPeriods[i]);
  delete[] wrapBuffer;
  wrapBuffer = nullptr;
  return d;
}

template <class coordtype>
void PointSet<coordtype>::SetGridSize(int i, double size) {
  if (i < 0 || i >= dimension || !(size > 0)) return;
  if (!gridSizes) {
    gridSizes = new double[dimension];
    for (int j = 0; j < dimension; ++j) gridSizes[j] = 1.0;
  }
  SetDefaultDimension(dimension);
  if (!defaultGridSizes) {
    defaultGridSizes = new double[dimension];
    for (int j = 0; j < dimension; ++j) defaultGridSizes[j] = gridSizes[j];
  }
  gridSizes[i] = size;
  defaultGridSizes[i] = size;
}

template <class coordtype>
void PointSet<coordtype>::SetWrapPeriod(int i, coordtype period) {
  if (i < 0 || i >= dimension || period < 0) return;
  if (!wrapPeriods) {
    wrapPeriods = new coordtype[dimension];
    for (int j = 0; j < dimension; ++j) wrapPeriods[j] = 0;
  }
  SetDefaultDimension(dimension);
  if (!defaultWrapPeriods) {
    defaultWrapPeriods = new coordtype[dimension];
    for (int j = 0; j < dimension; ++j) defaultWrapPeriods[j] = wrapPeriods[j];
  }
  wrapPeriods[i] = period;
  defaultWrapPeriods[i] = period;
}

template <class coordtype>
const coordtype* PointSet<coordtype>::WrapPoint(const coordtype* p,
                                                bool allocate) {
  if (!wrapPeriods) return p;
  if (!wrapBuffer) {
    if (!allocate) throw TextException("Unable to wrap point's coordinates.");
    wrapBuffer = new coordtype[dimension];
  }
  if (!p) throw TextException("Trying to wrap NULL coordinates.");
  for (int i = 0; i < dimension; ++i) {
    int q = wrapPeriods[i];
    if (q == 0) {
      wrapBuffer[i] = p[i];
    } else {
      int r = p[i] % q;
      if (r < 0) r += q;
      wrapBuffer[i] = static_cast<coordtype>(r);
    }
  }
  return wrapBuffer;
}

template <class coordtype>
inline int PointSet<coordtype>::ProbeFrom(const coordtype* p, uint32_t raw,
                                          int* firstDeleted, uint8_t* tag) {
  assert(hashTableSize >= 2 && hashTable && slotTags && "a probe needs a table");
  int pos = static_cast<int>(slotModulo.Of(raw));
  const uint8_t wanted = Tag(raw);
  if (tag) *tag = wanted;
  ++stats->lookupCount;
  if (firstDeleted) *firstDeleted = -1;
  int step = 0;
  int ahead = 0;
  int probes = 0;
  // A prime size and a step in 1..size-1 visit every slot once in `size`
  // steps; a table without an empty slot must not make this loop forever.
  for (int visited = 1;; ++visited) {
    uint8_t t = slotTags[pos];
    if (t == wanted) {
      assert(hashTable[pos] >= 0 && "a slot with a tag holds an index");
      if (SamePoint(hashTable[pos], p)) break;
    } else if (t == 0) {
      int e = hashTable[pos];
      assert(e < 0 && "a slot without a tag holds no index");
      if (e == EMPTY_SLOT) break;
      if (e == DELETED_SLOT && firstDeleted && *firstDeleted < 0)
        *firstDeleted = pos;
    }
    if (visited >= hashTableSize) {
      pos = -1;
      break;
    }
    if (step == 0) {
      step = static_cast<int>(stepModulo.Of(RawHashStep(p, dimension))) + 1;
      assert(step >= 1 && step < hashTableSize &&
             "the step of a prime table reaches every slot");
      // The rest of the sequence is known now: fetch its next slots at once,
      // and from then on keep PROBE_AHEAD slots in flight.
      ahead = pos;
      for (int j = 0; j < PROBE_AHEAD; ++j) {
        ahead += step;
        if (ahead >= hashTableSize) ahead -= hashTableSize;
        Prefetch(ahead);
      }
    } else {
      ahead += step;
      if (ahead >= hashTableSize) ahead -= hashTableSize;
      Prefetch(ahead);
    }
    pos += step;
    if (pos >= hashTableSize) pos -= hashTableSize;
    ++probes;
  }
  stats->probeCount += probes;
  return pos;
}

template <class coordtype>
void PointSet<coordtype>::Rebuild() {
  int newSize = 0;
  int needed = pointCount + pointCount / 5;
  if (pointCount == 0 && hashTableSize == 0 && initialHashSize != 0)
    newSize = SmallestPrimeNotBelow(initialHashSize);
  if (newSize <= needed) newSize = SmallestPrimeNotBelow(2 * pointCount + 131);
  assert(newSize > needed && "a new table has room for the next lookup");
  if (!quiet) {
    if (hashTableSize == 0)
      messageStream4 << "(Using a hashing table for " << newSize << " ";
    else
      messageStream4 << "(Changing the hashing table from " << hashTableSize
                     << " to " << newSize << " at " << pointCount << " ";
  }
  hashTableSize = newSize;
  slotModulo = ExactModulo(static_cast<uint32_t>(newSize));
  stepModulo = ExactModulo(static_cast<uint32_t>(newSize - 1));
  delete[] hashTable;
  hashTable = nullptr;
  delete[] slotTags;
  slotTags = nullptr;
  hashTable = new int[newSize];
  slotTags = new uint8_t[newSize];
  for (int i = 0; i < newSize; ++i) hashTable[i] = EMPTY_SLOT;
  std::memset(slotTags, 0, newSize);
  deletedSlots = 0;
  // Points go in one after another: hash a later point and fetch its first
  // slot while this one is placed; the hash waits in a ring until its turn.
  const int AHEAD = 16;
  uint32_t ring[AHEAD];
  for (int k = 0; k < AHEAD && k < pointCount; ++k)
    ring[k] = RawHashIndex(PointAt(k), dimension);
  for (int k = 0; k < pointCount; ++k) {
    uint32_t raw = ring[k % AHEAD];
    assert(raw == RawHashIndex(PointAt(k), dimension) &&
           "the ring holds the hash of the point being placed");
    if (k + AHEAD < pointCount) {
      uint32_t later = RawHashIndex(PointAt(k + AHEAD), dimension);
      ring[k % AHEAD] = later;
      uint32_t ahead = slotModulo.Of(later);
      __builtin_prefetch(hashTable + ahead, 1);
      __builtin_prefetch(slotTags + ahead, 1);
    }
    uint8_t tag;
    int pos = ProbeFrom(PointAt(k), raw, nullptr, &tag);
    assert(pos >= 0 && "a table under half full always has an empty slot");
    if (pos < 0 || hashTable[pos] != EMPTY_SLOT)
      throw TextException("A repeated point found in the hashing table.");
    hashTable[pos] = k;
    slotTags[pos] = tag;
  }
  ++stats->rehashCount;
  if (!quiet) messageStream4 << "points.)\n";
}

template <class coordtype>
int PointSet<coordtype>::Add(const coordtype* p) {
  if (!p) return -1;
  if (dimension == 0)
    throw TextException("Trying to add a point of unknown dimension.");
  p = WrapPoint(p, true);
  if (pointCount + pointCount / 5 >= hashTableSize - deletedSlots) Rebuild();
  assert(pointCount + pointCount / 5 < hashTableSize - deletedSlots &&
         "a lookup of Add finds the table at most five sixths full");
  int deleted = -1;
  uint8_t tag;
  int pos = Probe(p, &deleted, &tag);
  assert(pos >= 0 && "the growth rule leaves an empty slot for the lookup to end at");
  if (hashTable[pos] != EMPTY_SLOT) return hashTable[pos];

  assert((minCorner != nullptr) == (pointCount > 0) &&
         (maxCorner != nullptr) == (pointCount > 0) &&
         "the corners exist exactly when the set holds a point");

  if (!minCorner) {
    minCorner = new coordtype[dimension];
    for (int i = 0; i < dimension; ++i) minCorner[i] = p[i];
  }
  if (!maxCorner) {
    maxCorner = new coordtype[dimension];
    for (int i = 0; i < dimension; ++i) maxCorner[i] = p[i];
  }
  for (int i = 0; i < dimension; ++i) {
    if (minCorner[i] > p[i]) minCorner[i] = p[i];
    if (maxCorner[i] < p[i]) maxCorner[i] = p[i];
  }

  if (deleted >= 0) {
    pos = deleted;
    --deletedSlots;
  }
  hashTable[pos] = pointCount;
  slotTags[pos] = tag;

  int k = pointCount / pointsPerChunk;
  if (k >= chunkTableSize) {
    int newTableSize = 2 * chunkTableSize + 13;
    coordtype** newChunks = new coordtype*[newTableSize];
    for (int j = 0; j < newTableSize; ++j)
      newChunks[j] = j < chunkTableSize ? chunks[j] : nullptr;
    delete[] chunks;
    chunks = newChunks;
    chunkTableSize = newTableSize;
  }
  if (!chunks[k]) chunks[k] = new coordtype[pointsPerChunk * dimension];
  // A few Coords: a plain loop beats a call of memcpy.
  coordtype* slot = chunks[k] + (pointCount % pointsPerChunk) * dimension;
  for (int i = 0; i < dimension; ++i) slot[i] = p[i];
  return pointCount++;
}

template <class coordtype>
int PointSet<coordtype>::Find(const coordtype* p) {
  if (hashTableSize == 0) return -1;
  p = WrapPoint(p, false);
  int pos = Probe(p, nullptr, nullptr);
  if (pos < 0) return -1;
  return hashTable[pos];
}
