/*
 * Checks PointSet, a store that gives each distinct integer point an index, together with the hash
 * and modulo functions. HashIndex and HashStep are tested on their own first, since PlainModel
 * builds on them: it repeats the probing in simple code, and the set gets the same calls and is
 * compared with it slot by slot and counter by counter. Later tests take one rule at a time, such
 * as growth, chunks, corners, defaults and wrapping. They read the set's fields directly, so they
 * depend on its layout as well as its results.
 */
#include "pointsets/point_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef PointSet<Coord> Set;

// The class-wide defaults are shared by every set: each test starts clean.
class PointSetTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDefaults(); }
  void TearDown() override { ResetDefaults(); }
  // Runs before and after each test, so the pointers are set to null once their arrays are freed;
  // otherwise the second run would free them again. A new set takes its dimension and tables from
  // these fields.
  static void ResetDefaults() {
    delete[] Set::defaultGridSizes;
    Set::defaultGridSizes = nullptr;
    delete[] Set::defaultWrapPeriods;
    Set::defaultWrapPeriods = nullptr;
    Set::defaultDimension = 0;
  }
};

// Adds the points 0..count-1 of a line along x, at height y.
void AddLine(Set& set, int count, int y = 0) {
  for (int k = 0; k < count; ++k) {
    Coord p[3] = {Coord(k), Coord(y), 0};
    set.Add(p);
  }
}

TEST(HashFunctions, KnownValues) {
  struct Case {
    Coord p[3];
    // Both results depend on size: {1, 2, 3} starts at slot 108 of 131 but at slot 158 of 353, so
    // slots cannot be carried over when a table grows.
    int size, index, step;
  } cases[] = {
      {{0, 0, 0}, 131, 13, 14},
      {{1, 2, 3}, 131, 108, 30},
      {{0, 0, -32768}, 131, 110, 46},
      {{1, 2, 3}, 353, 158, 106},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HashIndex(c.p, 3, c.size), c.index) << c.p[0] << c.p[1] << c.p[2];
    EXPECT_EQ(HashStep(c.p, 3, c.size), c.step) << c.p[0] << c.p[1] << c.p[2];
  }
}

TEST(HashFunctions, StayInRangeForExtremeCoordinates) {
  // Eight coordinates reach every shift; -32768 and 32767 set the high bits.
  const Coord extremes[] = {-32768, -32767, -1, 0, 1, 32767};
  for (Coord a : extremes) {
    for (Coord b : extremes) {
      Coord p[8] = {a, b, a, b, b, a, b, a};
      for (int size : {2, 3, 131, 1361}) {
        int index = HashIndex(p, 8, size);
        int step = HashStep(p, 8, size);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, size);
        EXPECT_GE(step, 1);
        EXPECT_LT(step, size);
      }
    }
  }
}

TEST(ExactModuloTest, AgreesWithTheDivisionOperator) {
  // Divisors: the small and extreme ones, and every table size the growth
  // rule reaches with its step divisor (size - 1).
  std::vector<uint32_t> divisors = {1u,          2u,          3u,
                                    7u,          65535u,      65536u,
                                    65537u,      2147483647u, 2147483648u,
                                    4294967291u, 4294967295u};
  // Follows the growth rule from 131. That table is replaced at 110 points, where 110 + 22 reaches
  // 131, by the first prime from 2 * 110 + 131 = 351 on, which is 353; then come 727 and 1361. The
  // limit on size keeps 2 * n + 131 within an int.
  for (int size = 131; size < 1000000000;) {
    divisors.push_back(uint32_t(size));
    divisors.push_back(uint32_t(size - 1));
    int n = size - size / 5 - 2;  // the point count at which it grows
    while (n + n / 5 < size) ++n;
    size = SmallestPrimeNotBelow(2 * n + 131);
  }
  std::mt19937 random(4711);
  for (uint32_t d : divisors) {
    ExactModulo modulo(d);
    // For large divisors some of these wrap around: with d = 2147483648, 2 * d becomes 0. They
    // remain valid inputs, because the expected remainder is computed from the wrapped value.
    std::vector<uint32_t> inputs = {0u, 1u, d - 1, d, d + 1, 2 * d - 1, 2 * d,
                                    0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    // The multiples of d just below 2^32, where the product errs the most.
    uint32_t top = 0xFFFFFFFFu / d * d;
    for (uint32_t k = 0; k < 3 && top >= k * d; ++k)
      for (uint32_t delta : {0u, 1u, d - 1})
        inputs.push_back(top - k * d + delta);
    for (int k = 0; k < 20000; ++k) inputs.push_back(uint32_t(random()));
    for (uint32_t a : inputs)
      ASSERT_EQ(modulo.Of(a), a % d) << a << " mod " << d;
  }
}

// The probing rules written out plainly with HashIndex, HashStep and the
// division operator: the set must agree with it slot for slot and count for
// count, whatever it does to be fast.
struct PlainModel {
  // A slot holds an index into points or EMPTY_SLOT. The table starts without any slots, so Add
  // has to run before Probe or Find.
  std::vector<int> table;
  std::vector<std::array<Coord, 3>> points;
  int lookups = 0, probes = 0, rehashes = 0;

  // Follows the path of p until it meets p or a free slot and returns that slot, so the caller
  // tells found from absent by looking into it. For an absent point the loop needs a free slot to
  // end, which the growth check in Add provides.
  int Probe(const Coord* p) {
    int size = int(table.size());
    int pos = HashIndex(p, 3, size), step = 0;
    ++lookups;
    while (table[pos] != EMPTY_SLOT) {
      const std::array<Coord, 3>& q = points[table[pos]];
      if (q[0] == p[0] && q[1] == p[1] && q[2] == p[2]) break;
      // Worked out at the first collision only; 0 can mean "not yet known" because HashStep gives
      // at least 1.
      if (step == 0) step = HashStep(p, 3, size);
      // For {1, 2, 3} in a table of 131, slot 108 and step 30 lead to 138 % 131 = 7. As size is
      // prime, the path visits every slot before it repeats.
      pos = (pos + step) % size;
      ++probes;
    }
    return pos;
  }
  int Add(const Coord* p) {
    int n = int(points.size());
    // Tested before the lookup, so the table may grow even if p turns out to be stored already. At
    // n = 109 the sum is 130 and a table of 131 stays; at n = 0 the test holds for the empty table
    // and creates the first one.
    if (n + n / 5 >= int(table.size())) {
      table.assign(SmallestPrimeNotBelow(2 * n + 131), EMPTY_SLOT);
      // Points go back in index order, which decides who gets a contested slot. The moves run
      // through Probe and are counted: growing from 131 to 353 adds 110 lookups.
      for (int k = 0; k < n; ++k) table[Probe(points[k].data())] = k;
      ++rehashes;
    }
    int pos = Probe(p);
    if (table[pos] != EMPTY_SLOT) return table[pos];
    table[pos] = n;
    points.push_back({p[0], p[1], p[2]});
    return n;
  }
  int Find(const Coord* p) { return table[Probe(p)]; }
};

TEST_F(PointSetTest, ProbingMatchesThePlainRulesSlotForSlot) {
  struct Case {
    const char* name;
    int count;
    bool block;  // a 40 x 40 x 40 block, x fastest; else random points
  } cases[] = {{"block", 64000, true}, {"random", 20000, false}};
  for (const Case& c : cases) {
    Set set;
    set.SetDimension(3);
    PlainModel model;
    std::mt19937 random(99);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    // An ASSERT in here leaves the lambda, not the test. The sizes are compared first because
    // std::equal reads as many slots from hashTable as the model has.
    auto same = [&](int k) {
      ASSERT_EQ(set.hashTableSize, int(model.table.size())) << c.name << k;
      ASSERT_TRUE(std::equal(model.table.begin(), model.table.end(),
                             set.hashTable))
          << c.name << " after " << k;
      ASSERT_EQ(set.stats->lookupCount, model.lookups) << c.name << k;
      ASSERT_EQ(set.stats->probeCount, model.probes) << c.name << k;
      ASSERT_EQ(set.stats->rehashCount, model.rehashes) << c.name << k;
    };
    for (int k = 0; k < c.count; ++k) {
      Coord p[3];
      if (c.block) {
        p[0] = Coord(k % 40);
        p[1] = Coord(k / 40 % 40);
        p[2] = Coord(k / 1600 - 20);
      } else {
        for (Coord& x : p) x = Coord(coordinate(random));
      }
      ASSERT_EQ(set.Add(p), model.Add(p)) << c.name << k;
      // A neighbour, present or not.
      Coord q[3] = {Coord(p[0] + 1), p[1], p[2]};
      ASSERT_EQ(set.Find(q), model.Find(q)) << c.name << k;
      if (k % 997 == 0) same(k);
    }
    same(c.count);
  }
}

TEST_F(PointSetTest, NewSetIsEmptyAndQuiet) {
  Set set;
  EXPECT_EQ(set.quiet, 1);
  EXPECT_EQ(set.dimension, 0);
  EXPECT_EQ(set.pointCount, 0);
  EXPECT_EQ(set.pointsPerChunk, DEFAULT_CHUNK_SIZE);
  EXPECT_EQ(set.hashTableSize, 0);
  EXPECT_EQ(set.initialHashSize, 0);
  EXPECT_EQ(set.minCorner, nullptr);
  EXPECT_EQ(set.maxCorner, nullptr);
  ASSERT_NE(set.stats, nullptr);
  EXPECT_EQ(set.stats->lookupCount, 0);
  EXPECT_EQ(set.stats->probeCount, 0);
  EXPECT_EQ(set.stats->rehashCount, 0);
  EXPECT_GT(set.stats->creationTime, 0);
}

// Creating the first table counts as a rehash although no point has to move, and with nothing to
// reinsert the single lookup is that of the new point.
TEST_F(PointSetTest, FirstAddMakesTableOf131AndCountsOneLookup) {
  Set set;
  set.SetDimension(3);
  Coord p[3] = {4, 5, 6};
  EXPECT_EQ(set.Add(p), 0);
  EXPECT_EQ(set.hashTableSize, 131);
  EXPECT_EQ(set.stats->lookupCount, 1);
  EXPECT_EQ(set.stats->probeCount, 0);
  EXPECT_EQ(set.stats->rehashCount, 1);
}

TEST_F(PointSetTest, TableGrowsWhenLoadReachesFiveSixths) {
  // Table size seen right after adding point number `count`.
  struct Step {
    // The load is tested with the count before the add, so point number 110 still fits at n = 109,
    // and number 111 brings the larger table at n = 110.
    int count, size;
  } steps[] = {{1, 131}, {110, 131}, {111, 353}, {295, 353},
               {296, 727}, {606, 727}, {607, 1361}};
  Set set;
  set.SetDimension(3);
  int added = 0;
  for (const Step& s : steps) {
    for (; added < s.count; ++added) {
      Coord p[3] = {Coord(added % 50), Coord(added / 50), -7};
      ASSERT_EQ(set.Add(p), added);
    }
    EXPECT_EQ(set.hashTableSize, s.size) << "after " << s.count << " points";
  }
  EXPECT_EQ(set.stats->rehashCount, 4);
  // Every point is found again after the rebuilds.
  for (int k = 0; k < added; ++k) {
    Coord p[3] = {Coord(k % 50), Coord(k / 50), -7};
    EXPECT_EQ(set.Find(p), k);
  }
}

TEST_F(PointSetTest, ReAddingAnOldPointMayStillGrowTheTable) {
  Set set;
  set.SetDimension(3);
  AddLine(set, 110);
  ASSERT_EQ(set.hashTableSize, 131);
  Coord first[3] = {0, 0, 0};
  EXPECT_EQ(set.Add(first), 0);
  EXPECT_EQ(set.hashTableSize, 353);
  EXPECT_EQ(set.pointCount, 110);
}

TEST_F(PointSetTest, AddReturnsOldIndexAndStoresOnce) {
  Set set;
  set.SetDimension(2);
  // Here b swaps the coordinates of a, so their order has to matter, and c repeats a in another
  // array, so points must be compared by value and not by address.
  Coord a[2] = {1, 2}, b[2] = {2, 1}, c[2] = {1, 2};
  EXPECT_EQ(set.Add(a), 0);
  EXPECT_EQ(set.Add(b), 1);
  EXPECT_EQ(set.Add(c), 0);
  EXPECT_EQ(set.pointCount, 2);
  EXPECT_EQ(set.Find(b), 1);
  Coord missing[2] = {0, 0};
  EXPECT_EQ(set.Find(missing), -1);
}

TEST_F(PointSetTest, NullAndDimensionlessPoints) {
  Set set;
  EXPECT_EQ(set.Add(nullptr), -1);  // no dimension needed for a null point
  Coord p[3] = {1, 2, 3};
  try {
    set.Add(p);
    FAIL() << "no exception";
  } catch (TextException e) {
    EXPECT_STREQ(e, "Trying to add a point of unknown dimension.");
  }
  EXPECT_EQ(set.pointCount, 0);
  EXPECT_EQ(set.hashTableSize, 0);
}

TEST_F(PointSetTest, FindWithoutTableCountsNothing) {
  Set set;
  set.SetDimension(3);
  Coord p[3] = {0, 0, 0};
  EXPECT_EQ(set.Find(p), -1);
  EXPECT_EQ(set.stats->lookupCount, 0);
}

TEST_F(PointSetTest, IndexAccessOutsideTheSetIsNull) {
  Set set;
  set.SetDimension(3);
  EXPECT_EQ(set[0], nullptr);
  AddLine(set, 2);
  EXPECT_EQ(set[-1], nullptr);
  EXPECT_EQ(set[2], nullptr);
  ASSERT_NE(set[1], nullptr);
  EXPECT_EQ(set[1][0], 1);
}

TEST_F(PointSetTest, ChunkBoundariesAndChunkTableGrowth) {
  Set set;
  set.SetDimension(3);
  AddLine(set, 3000);
  EXPECT_EQ(set.chunkTableSize, 13);
  const Coord* last = set[2999];
  // Point 2999 starts 2999 * 3 = 8997 coordinates into its chunk and is the last to fit, so point
  // 3000 opens chunk 1. The numbers in this test hold for chunks of 3000 points.
  EXPECT_EQ(last, set.chunks[0] + 2999 * 3);
  AddLine(set, 1, 1);
  EXPECT_EQ(set[3000], set.chunks[1]);
  EXPECT_EQ(set[3000][1], 1);

  // Stored points never move, even while the chunk table grows.
  const Coord* zero = set[0];
  for (int k = 3001; k < 13 * 3000; ++k) {
    // Setting z to 5 keeps these points apart from the earlier ones at z = 0. A repeat would not
    // raise the count, and the indices expected below would be missed.
    Coord p[3] = {Coord(k % 1000), Coord(k / 1000), 5};
    set.Add(p);
  }
  EXPECT_EQ(set.chunkTableSize, 13);
  Coord next[3] = {0, 0, 9};
  EXPECT_EQ(set.Add(next), 13 * 3000);
  EXPECT_EQ(set.chunkTableSize, 39);
  EXPECT_EQ(set[13 * 3000], set.chunks[13]);
  EXPECT_EQ(set.chunks[14], nullptr);
  EXPECT_EQ(set[0], zero);
  EXPECT_EQ(zero[0], 0);
  EXPECT_EQ(set[2999][0], 2999);
}

TEST_F(PointSetTest, CornersCompareSignedValues) {
  Set set;
  set.SetDimension(3);
  // Corners are kept per axis and need not be stored points: the minimum takes x from b but y and
  // z from a. Read as unsigned, -32768 would be 32768 and end up as the maximum.
  Coord a[3] = {5, -1, 0}, b[3] = {-32768, 32767, 2};
  set.Add(a);
  ASSERT_NE(set.minCorner, nullptr);
  EXPECT_EQ(set.minCorner[0], 5);
  EXPECT_EQ(set.maxCorner[1], -1);
  set.Add(b);
  const Coord wantMin[3] = {-32768, -1, 0}, wantMax[3] = {5, 32767, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(set.minCorner[i], wantMin[i]) << i;
    EXPECT_EQ(set.maxCorner[i], wantMax[i]) << i;
  }
}

TEST_F(PointSetTest, FindEndsOnTinyFullTables) {
  struct Case {
    // Below five points n / 5 is 0, so a tiny table may fill completely. Size 5 still accepts a
    // point at n = 4 and grows at n = 5 to the first prime from 2 * 5 + 131 = 141 on, which is
    // 149.
    int request, grownSize;
  } cases[] = {{2, 137}, {3, 137}, {5, 149}};
  for (const Case& c : cases) {
    const int request = c.request;
    Set set;
    set.SetDimension(1);
    set.initialHashSize = request;
    // Fill the first table to its last slot; the next Add would grow it.
    for (int k = 0; k < request; ++k) {
      Coord p[1] = {Coord(k)};
      ASSERT_EQ(set.Add(p), k);
      ASSERT_EQ(set.hashTableSize, request) << "grew at point " << k;
    }
    for (int k = 0; k < request; ++k) {
      Coord p[1] = {Coord(k)};
      EXPECT_EQ(set.Find(p), k);
    }
    // No slot is free here, so a search that waits for one, as PlainModel::Probe does, would never
    // end. Find needs another way to stop.
    for (Coord absent : {Coord(-1), Coord(100), Coord(-32768)}) {
      Coord p[1] = {absent};
      EXPECT_EQ(set.Find(p), -1) << "size " << request;
    }
    Coord more[1] = {Coord(request)};
    EXPECT_EQ(set.Add(more), request);
    EXPECT_EQ(set.hashTableSize, c.grownSize);
  }
}

TEST_F(PointSetTest, InitialHashSizeGivesTheFirstPrimeNotBelow) {
  struct Case {
    int request, size;
  } cases[] = {{1, 2}, {2, 2}, {4, 5}, {8, 11}, {1000, 1009}};
  for (const Case& c : cases) {
    Set set;
    set.SetDimension(2);
    set.initialHashSize = c.request;
    Coord p[2] = {0, 0};
    set.Add(p);
    EXPECT_EQ(set.hashTableSize, c.size) << c.request;
  }
}

TEST_F(PointSetTest, SetDimensionOnlyChangesAnEmptySet) {
  Set set;
  EXPECT_EQ(set.SetDimension(0), 0);
  EXPECT_EQ(set.SetDimension(-2), 0);
  EXPECT_EQ(Set::defaultDimension, 0);
  EXPECT_EQ(set.SetDimension(4), 4);
  EXPECT_EQ(set.SetDimension(3), 3);
  EXPECT_EQ(Set::defaultDimension, 3);
  AddLine(set, 1);
  // The stored point is laid out with three coordinates, so the set itself can no longer change.
  EXPECT_EQ(set.SetDimension(5), 3);  // refused, but the default follows
  EXPECT_EQ(set.dimension, 3);
  EXPECT_EQ(Set::defaultDimension, 5);
}

TEST_F(PointSetTest, TheScenesFourSetsLeaveDefaultDimensionThree) {
  // All four are built before the first SetDimension, so they start at 0 and not with a
  // neighbour's dimension. The default follows the latest call, which passes 3.
  Set sets[4];
  const int dims[4] = {3, 4, 4, 3};
  for (int d = 0; d < 4; ++d) EXPECT_EQ(sets[d].SetDimension(dims[d]), dims[d]);
  EXPECT_EQ(Set::defaultDimension, 3);
  Set later;
  EXPECT_EQ(later.dimension, 3);
}

TEST_F(PointSetTest, NewSetsAdoptDefaultGridSizesAndWrapPeriods) {
  Set first;
  first.SetDimension(3);
  first.SetGridSize(1, 0.5);
  first.SetWrapPeriod(2, 10);
  ASSERT_NE(first.gridSizes, nullptr);
  EXPECT_EQ(first.gridSizes[0], 1.0);
  EXPECT_EQ(first.gridSizes[1], 0.5);
  EXPECT_EQ(first.wrapPeriods[0], 0);
  EXPECT_EQ(first.wrapPeriods[2], 10);

  Set second;
  EXPECT_EQ(second.dimension, 3);
  ASSERT_NE(second.gridSizes, nullptr);
  EXPECT_EQ(second.gridSizes[1], 0.5);
  ASSERT_NE(second.wrapPeriods, nullptr);
  EXPECT_EQ(second.wrapPeriods[2], 10);
  EXPECT_EQ(second.wrapPeriods[0], 0);

  // A larger dimension drops the default tables, which would be too short.
  Set third;
  // This set starts with dimension 3 and tables for axes 0 to 2. Going to 5 drops them from the
  // set as well as from the defaults.
  third.SetDimension(5);
  EXPECT_EQ(Set::defaultGridSizes, nullptr);
  EXPECT_EQ(Set::defaultWrapPeriods, nullptr);
  EXPECT_EQ(third.gridSizes, nullptr);
  EXPECT_EQ(third.wrapPeriods, nullptr);
}

TEST_F(PointSetTest, InvalidGridSizesAndPeriodsAreIgnored) {
  Set set;
  set.SetDimension(2);
  // With dimension 2 the valid axes are 0 and 1. A grid size of 0 and a negative period are
  // refused too, and a refused call does not even create the table.
  set.SetGridSize(2, 1.5);
  set.SetGridSize(-1, 1.5);
  set.SetGridSize(0, 0.0);
  set.SetWrapPeriod(2, 4);
  set.SetWrapPeriod(0, -1);
  EXPECT_EQ(set.gridSizes, nullptr);
  EXPECT_EQ(set.wrapPeriods, nullptr);
  EXPECT_EQ(Set::defaultGridSizes, nullptr);
}

TEST_F(PointSetTest, LoweringTheDimensionKeepsGridAndWrapTables) {
  Set set;
  set.SetDimension(3);
  set.SetGridSize(0, 2.0);
  set.SetWrapPeriod(0, 10);
  Coord p[3] = {1, 2, 3};
  set.Add(p);
  Set other;  // adopts dimension 3 and the defaults
  EXPECT_EQ(other.SetDimension(2), 2);
  ASSERT_NE(other.gridSizes, nullptr);
  EXPECT_EQ(other.gridSizes[0], 2.0);
  EXPECT_EQ(other.gridSizes[1], 1.0);
  ASSERT_NE(other.wrapPeriods, nullptr);
  EXPECT_EQ(other.wrapPeriods[0], 10);
  EXPECT_EQ(other.wrapPeriods[1], 0);
}

// The set's own dimension and a lower one keep the tables with their values
// (a freed table could come back at the same address, so addresses prove
// nothing); the wrap buffer stays allocated and holds the last wrap.
TEST_F(PointSetTest, SameOrLowerDimensionKeepsGridSizesWrapPeriodsAndWrapBuffer) {
  for (int lower : {3, 2, 1}) {
    SCOPED_TRACE(lower);
    Set set;
    set.SetDimension(3);
    set.SetGridSize(0, 2.0);
    set.SetGridSize(2, 0.25);
    set.SetWrapPeriod(0, 10);
    set.SetWrapPeriod(1, 7);
    const Coord p[3] = {13, -4, 5};
    // Wrapping returns a buffer and not p itself: 13 becomes 3 with period 10, -4 becomes 3 with
    // period 7, and 5 stays because its period is 0.
    ASSERT_NE(set.WrapPoint(p), p);
    // The defaults move on, so tables rebuilt from them would show.
    Set another;
    another.SetGridSize(0, 9.0);
    another.SetWrapPeriod(0, 4);
    EXPECT_EQ(set.SetDimension(lower), lower);
    EXPECT_EQ(set.dimension, lower);
    ASSERT_NE(set.gridSizes, nullptr);
    EXPECT_EQ(set.gridSizes[0], 2.0);
    EXPECT_EQ(set.gridSizes[1], 1.0);
    EXPECT_EQ(set.gridSizes[2], 0.25);
    ASSERT_NE(set.wrapPeriods, nullptr);
    EXPECT_EQ(set.wrapPeriods[0], 10);
    EXPECT_EQ(set.wrapPeriods[1], 7);
    EXPECT_EQ(set.wrapPeriods[2], 0);
    ASSERT_NE(set.wrapBuffer, nullptr);
    EXPECT_EQ(set.wrapBuffer[0], 3);
    EXPECT_EQ(set.wrapBuffer[1], 3);
    EXPECT_EQ(set.wrapBuffer[2], 5);
    // Still there: wrapping without allocating works.
    const Coord q[3] = {-1, 8, 0};
    // Passing false rules out an allocation, so this depends on the buffer left by the first wrap.
    // Here -1 becomes 9 and 8 becomes 1.
    const Coord* wrapped = set.WrapPoint(q, false);
    EXPECT_EQ(wrapped[0], 9);
    if (lower >= 2) {
      EXPECT_EQ(wrapped[1], 1);
    }
  }
}

TEST_F(PointSetTest, WrappingWithPeriodTen) {
  Set set;
  set.SetDimension(2);
  set.SetWrapPeriod(0, 10);
  struct Case {
    // Results lie in 0 to 9 even for negative input. In C++ -32768 % 10 is -8, so the period must
    // be added to reach 2, while -10 leaves 0 and must not become 10.
    Coord x, wrapped;
  } cases[] = {{23, 3}, {-3, 7}, {-10, 0}, {-13, 7}, {9, 9}, {-32768, 2}};
  for (const Case& c : cases) {
    Coord p[2] = {c.x, 100};
    const Coord* w = set.WrapPoint(p);
    EXPECT_EQ(w[0], c.wrapped) << c.x;
    EXPECT_EQ(w[1], 100);  // period 0 copies
  }
  Coord a[2] = {23, 1}, b[2] = {3, 1}, c[2] = {-7, 1};
  int k = set.Add(a);
  EXPECT_EQ(set.Add(b), k);
  EXPECT_EQ(set.Find(c), k);
  EXPECT_EQ(set[k][0], 3);  // the wrapped point is stored
  EXPECT_EQ(set.maxCorner[0], 3);
}

TEST_F(PointSetTest, WrapPeriodSetLaterAppliesToLaterCallsOnly) {
  Set set;
  set.SetDimension(1);
  Coord p[1] = {13};
  EXPECT_EQ(set.Add(p), 0);
  set.SetWrapPeriod(0, 10);
  // No buffer yet: Find cannot wrap.
  try {
    set.Find(p);
    FAIL() << "no exception";
  } catch (TextException e) {
    EXPECT_STREQ(e, "Unable to wrap point's coordinates.");
  }
  // Add can make the buffer that Find lacked. The 13 now wraps to 3, matches nothing stored and
  // gets a new index; points from before the period are not rewritten.
  EXPECT_EQ(set.Add(p), 1);  // stored as 3, next to the old 13
  EXPECT_EQ(set[1][0], 3);
  EXPECT_EQ(set[0][0], 13);
}

TEST_F(PointSetTest, RebuildRejectsRepeatedPoints) {
  Set set;
  set.SetDimension(1);
  for (int k = 0; k < 110; ++k) {
    Coord p[1] = {Coord(k)};
    set.Add(p);
  }
  ASSERT_EQ(set.pointCount, 110);
  // Corrupt the storage the way a user writing through operator[] would.
  const_cast<Coord*>(set[5])[0] = 6;
  Coord p[1] = {0};
  try {
    set.Add(p);
    FAIL() << "no exception";
  } catch (TextException e) {
    EXPECT_STREQ(e, "A repeated point found in the hashing table.");
  }
}

TEST_F(PointSetTest, MessagesOfASetThatIsNotQuiet) {
  std::ostringstream out;
  std::ostream* console = messageStream4.consoleStream;
  messageStream4.consoleStream = &out;
  {
    // The block destroys the set while output is still captured, so a message from its destructor
    // would show in the comparison too. The global stream gets its old target back before out is
    // gone.
    Set set;
    set.quiet = 0;
    set.SetDimension(3);
    AddLine(set, 111);
  }
  messageStream4.consoleStream = console;
  EXPECT_EQ(out.str(),
            "(Using a hashing table for 131 points.)\n"
            "(Changing the hashing table from 131 to 353 at 110 points.)\n");

  std::ostringstream silent;
  messageStream4.consoleStream = &silent;
  {
    Set set;
    set.SetDimension(3);
    AddLine(set, 111);
  }
  messageStream4.consoleStream = console;
  EXPECT_EQ(silent.str(), "");
}

}  // namespace
