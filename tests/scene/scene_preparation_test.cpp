// Completing the scene: the demo for empty input, visible faces, and the
// centre and scale of the bounding box.
#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/cubical_scene.h"
#include "tests/scene/scene_summary.h"

namespace {

struct PreparedCase {
  const char* name;
  const char* text;
  std::vector<int> faceFlags;
  double center[3];
  double drawScale;
};

void PrintTo(const PreparedCase& c, std::ostream* os) { *os << c.name; }

class PrepareSceneTest : public ::testing::TestWithParam<PreparedCase> {};

TEST_P(PrepareSceneTest, FlagsCenterAndScale) {
  const PreparedCase& c = GetParam();
  CubicalScene s;
  ReadText(s, c.text);
  const std::string read = Describe(s);
  PrepareScene(s);
  EXPECT_EQ(Describe(s), read) << "no demo once a file gave a cell";
  ASSERT_NE(s.faceFlags, nullptr);
  ASSERT_NE(s.center, nullptr);
  EXPECT_EQ(std::vector<int>(s.faceFlags, s.faceFlags + s.cellSets[3].pointCount), c.faceFlags);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(s.center[k], c.center[k]) << k;
  EXPECT_EQ(s.drawScale, c.drawScale);
}

const PreparedCase PREPARED_CASES[] = {
    {"SingleCube", "(0,0,0)", {63}, {0.5, 0.5, 0.5}, 2},
    // Neighbours hide each other's faces whatever their groups.
    {"TwoCubesInTwoGroups", "(0,0,0)\ng\n(1,0,0)", {62, 61}, {1, 0.5, 0.5}, 1},
    {"CubeWithNeighboursOnEverySide",
     "(0,0,0) (1,0,0) (-1,0,0) (0,1,0) (0,-1,0) (0,0,1) (0,0,-1)",
     {0, 61, 62, 55, 59, 31, 47}, {0.5, 0.5, 0.5}, 2.0 / 3},
    {"VertexAlone", "[2]x[3]x[4]", {}, {2.5, 3.5, 4.5}, 2},
    {"VertexAndCube", "[10]x[0]x[0] (0,0,0)", {63}, {5.5, 0.5, 0.5}, 2.0 / 11},
    // Lower-dimensional cells hide nothing.
    {"SquareOnCubeFace", "(0,0,0) [0,1]x[0,1]x[1] [1]x[0,1]x[0] [(0,0,0) (0,0,0)]", {63},
     {1, 0.5, 1}, 1},
    // The box runs over the minimal corners, whatever the set.
    {"EdgeAndSquareCorners", "[0,1]x[-5]x[0] [3,4]x[7,8]x[2]", {}, {2, 1.5, 1.5}, 2.0 / 13},
    // The neighbour of x = 32767 is x = -32768 and back.
    {"WrapAtCoordinateLimits", "(32767,0,0) (-32768,0,0)", {62, 61}, {0, 0.5, 0.5},
     2.0 / 65536},
    {"WrapInEveryAxis", "(0,-32768,32767) (0,32767,32767) (0,-32768,-32768)", {39, 59, 31},
     {0.5, 0, 0}, 2.0 / 65536},
};
INSTANTIATE_TEST_SUITE_P(Cells, PrepareSceneTest, ::testing::ValuesIn(PREPARED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using CubeList = std::vector<std::array<int, 3>>;

// Reads the cubes as a data file, one per line, and prepares the scene.
void ReadAndPrepare(CubicalScene& s, const CubeList& cubes) {
  std::string text;
  for (const auto& c : cubes) {
    text += "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," +
            std::to_string(c[2]) + ")\n";
  }
  ReadText(s, text);
  PrepareScene(s);
}

// Every face bit against a plain lookup of the neighbour behind that face.
void ExpectFlagsMatchLookups(CubicalScene& s) {
  PointSet<Coord>& set = s.cellSets[3];
  for (int i = 0; i < set.pointCount; ++i) {
    int expected = 0;
    for (int j = 0; j < 6; ++j) {
      Coord p[3] = {set[i][0], set[i][1], set[i][2]};
      p[j / 2] = static_cast<Coord>(p[j / 2] + (j % 2 == 0 ? 1 : -1));
      if (set.Find(p) < 0) expected |= 1 << j;
    }
    ASSERT_EQ(s.faceFlags[i], expected)
        << "cube " << i << " (" << set[i][0] << "," << set[i][1] << "," << set[i][2] << ")";
  }
}

// The cubes of a box from lo to hi - 1 in rows, z fastest (coordinates
// wrap, so a box may run across 32767), with every fourth one left out.
CubeList BoxWithHoles(std::array<int, 3> lo, std::array<int, 3> hi, bool holes = true) {
  CubeList cubes;
  for (int x = lo[0]; x < hi[0]; ++x)
    for (int y = lo[1]; y < hi[1]; ++y)
      for (int z = lo[2]; z < hi[2]; ++z)
        if (!holes || (x * 7 + y * 3 + z * 5) % 4 != 0)
          cubes.push_back({Coord(x), Coord(y), Coord(z)});
  return cubes;
}

CubeList Joined(CubeList a, const CubeList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

CubeList Shuffled(CubeList cubes, unsigned seed) {
  std::shuffle(cubes.begin(), cubes.end(), std::mt19937(seed));
  return cubes;
}

CubeList Reversed(const CubeList& cubes) { return CubeList(cubes.rbegin(), cubes.rend()); }

// Distinct cubes drawn at random from a box of the given side at the given
// corner; dense enough that most cubes have neighbours.
CubeList RandomCubes(int count, int side, std::array<int, 3> corner, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> coordinate(0, side - 1);
  std::set<std::array<int, 3>> seen;
  CubeList cubes;
  while (static_cast<int>(cubes.size()) < count) {
    std::array<int, 3> c;
    for (int k = 0; k < 3; ++k) c[k] = Coord(corner[k] + coordinate(random));
    if (seen.insert(c).second) cubes.push_back(c);
  }
  return cubes;
}

struct OrderCase {
  const char* name;
  CubeList cubes;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FaceFlagsOrderTest : public ::testing::TestWithParam<OrderCase> {};

// The same flags whatever the order of the file: in rows most neighbours
// are guessed, in any other order they are found another way, and near the
// coordinate limits the neighbour of 32767 is -32768.
TEST_P(FaceFlagsOrderTest, FlagsMatchNeighbourLookups) {
  CubicalScene s;
  ReadAndPrepare(s, GetParam().cubes);
  ASSERT_EQ(s.cellSets[3].pointCount, static_cast<int>(GetParam().cubes.size()));
  ExpectFlagsMatchLookups(s);
}

const OrderCase ORDER_CASES[] = {
    {"SmallBlockInRows", BoxWithHoles({32764, -3, 0}, {32772, 4, 5})},
    {"SmallBlockReversed", Reversed(BoxWithHoles({32764, -3, 0}, {32772, 4, 5}))},
    {"SmallBlockShuffled", Shuffled(BoxWithHoles({32764, -3, 0}, {32772, 4, 5}), 1)},
    {"SolidBlockInRows", BoxWithHoles({-20, 0, 5}, {20, 40, 45}, false)},
    {"SolidBlockAcrossLimitsInRows", BoxWithHoles({32757, 32757, 32757}, {32797, 32797, 32797}, false)},
    {"SolidBlockInRowsThenScattered",
     Joined(BoxWithHoles({0, 0, 0}, {40, 40, 40}, false), Shuffled(BoxWithHoles({40, 0, 0}, {60, 40, 40}), 11))},
    {"BlockInRows", BoxWithHoles({-20, 0, 5}, {20, 40, 45})},
    {"BlockReversed", Reversed(BoxWithHoles({-20, 0, 5}, {20, 40, 45}))},
    {"BlockShuffled", Shuffled(BoxWithHoles({-20, 0, 5}, {20, 40, 45}), 2)},
    {"RandomInSmallBox", RandomCubes(30000, 40, {-7, 100, -300}, 3)},
    {"RandomOverWholeRange", RandomCubes(20000, 65536, {-32768, -32768, -32768}, 4)},
    // Boxes across the limits of one and of all three axes.
    {"ShuffledAcrossLimitOfX", Shuffled(BoxWithHoles({32757, 0, 0}, {32777, 20, 20}), 5)},
    {"ShuffledAcrossLimitOfZ", Shuffled(BoxWithHoles({0, 0, 32757}, {20, 20, 32777}), 6)},
    {"ShuffledAcrossAllLimits",
     Shuffled(BoxWithHoles({32757, 32757, 32757}, {32777, 32777, 32777}), 7)},
    // Spread over all 65536 values of every axis and more than 65536 cubes.
    {"ManyShuffledAcrossAllLimits",
     Shuffled(BoxWithHoles({32745, 32745, 32745}, {32790, 32790, 32790}), 8)},
    {"FlatLayer", Shuffled(BoxWithHoles({0, 0, 9}, {60, 60, 10}), 9)},
    // Every cell of a box whose sides are powers of two: the top cube of a
    // row has a cube where a carry into the next field would land.
    {"FullPowerOfTwoBoxShuffled", Shuffled(BoxWithHoles({-8, 100, -4}, {8, 116, 4}, false), 12)},
    {"OneCube", {{32767, -32768, 0}}},
};
INSTANTIATE_TEST_SUITE_P(Orders, FaceFlagsOrderTest, ::testing::ValuesIn(ORDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A shuffled file of a box whose sides give the packed key of a cube a given
// number of bits: from 9, the narrowest box that holds enough cubes for the
// guesses to give up (390, every lookup a miss), to 48, all three axes
// across the whole range. The sort cuts its digits differently for each.
struct KeyWidthCase {
  int keyBits;
  CubeList cubes;
};

void PrintTo(const KeyWidthCase& c, std::ostream* os) { *os << "KeyBits" << c.keyBits; }

int BitsOfOffsets(int lo, int hi) {
  int bits = 0;
  while ((hi - lo) >> bits) ++bits;
  return bits;
}

// Solid 2 x 2 x 2 blocks, so that most cubes have a neighbour on every axis
// however sparse the box, and all cells when the box has fewer than 768.
// Sides are powers of two, except that for odd widths past 9 (a full box of
// 512 cubes) z or y gets the shortest side that needs its field's top bit.
// Besides blocks at random, blocks sit in opposite corners and in pairs where
// a cube at the top of z or y would find a false neighbour if its offset
// carried into the next field.
KeyWidthCase ShuffledBlocksOfKeyWidth(int keyBits) {
  std::array<int, 3> side;
  std::array<int, 3> lo;
  for (int k = 0; k < 3; ++k) {
    const int bits = keyBits / 3 + ((k - keyBits % 3 + 3) % 3 < keyBits % 3 ? 1 : 0);
    const bool shortest = keyBits % 4 == 1 ? keyBits > 9 && k == 2 : keyBits % 4 == 3 && k == 1;
    side[k] = shortest ? (1 << (bits - 1)) + 1 : 1 << bits;
    lo[k] = std::min(-side[k] / 2 + 7 * keyBits, 32768 - side[k]);
  }
  std::mt19937 random(keyBits);
  // A block's corner on axis k, from 0 to side - last.
  auto upTo = [&](int k, int last) {
    return std::uniform_int_distribution<int>(0, side[k] - last)(random);
  };
  const std::array<int, 3> at = {upTo(0, 3), upTo(1, 3), upTo(2, 3)};
  const std::array<int, 3> top = {side[0] - 2, side[1] - 2, side[2] - 2};
  const std::array<int, 3> fixed[] = {{0, 0, 0},
                                      top,
                                      {at[0], at[1], top[2]},
                                      {at[0], at[1] + 1, 0},
                                      {at[0], top[1], at[2]},
                                      {at[0] + 1, 0, at[2]}};
  const long cells = long(side[0]) * side[1] * side[2];
  const std::size_t count = static_cast<std::size_t>(std::min(cells, 768L));
  std::set<std::array<int, 3>> seen;
  CubeList cubes;
  for (std::size_t block = 0; cubes.size() < count; ++block) {
    std::array<int, 3> corner;
    for (int k = 0; k < 3; ++k) corner[k] = block < 6 ? fixed[block][k] : upTo(k, 2);
    for (int d = 0; d < 8; ++d) {
      std::array<int, 3> cube;
      for (int k = 0; k < 3; ++k) cube[k] = lo[k] + corner[k] + (d >> k & 1);
      if (seen.insert(cube).second) cubes.push_back(cube);
    }
  }
  return {keyBits, Shuffled(cubes, keyBits)};
}

std::vector<KeyWidthCase> KeyWidthCases() {
  std::vector<KeyWidthCase> cases;
  for (int keyBits = 9; keyBits <= 48; ++keyBits) {
    cases.push_back(ShuffledBlocksOfKeyWidth(keyBits));
  }
  return cases;
}

class FaceFlagsKeyWidthTest : public ::testing::TestWithParam<KeyWidthCase> {};

TEST_P(FaceFlagsKeyWidthTest, FlagsMatchNeighbourLookups) {
  CubicalScene s;
  ReadAndPrepare(s, GetParam().cubes);
  const PointSet<Coord>& set = s.cellSets[3];
  ASSERT_EQ(set.pointCount, static_cast<int>(GetParam().cubes.size()));
  int keyBits = 0;
  for (int k = 0; k < 3; ++k) keyBits += BitsOfOffsets(set.minCorner[k], set.maxCorner[k]);
  ASSERT_EQ(keyBits, GetParam().keyBits) << "the box of the cubes";
  ExpectFlagsMatchLookups(s);
}

INSTANTIATE_TEST_SUITE_P(Widths, FaceFlagsKeyWidthTest, ::testing::ValuesIn(KeyWidthCases()),
                         [](const auto& info) {
                           return "KeyBits" + std::to_string(info.param.keyBits);
                         });

// A cube keeps its flags whichever order the file lists it in.
TEST(PrepareSceneFlagsTest, ShuffledFileGivesEachCubeItsFlags) {
  const CubeList rows = BoxWithHoles({0, 0, 0}, {30, 30, 30});
  CubicalScene ordered;
  ReadAndPrepare(ordered, rows);
  CubicalScene shuffled;
  ReadAndPrepare(shuffled, Shuffled(rows, 10));
  PointSet<Coord>& set = shuffled.cellSets[3];
  ASSERT_EQ(set.pointCount, ordered.cellSets[3].pointCount);
  for (int i = 0; i < ordered.cellSets[3].pointCount; ++i) {
    const int k = set.Find(ordered.cellSets[3][i]);
    ASSERT_GE(k, 0);
    ASSERT_EQ(shuffled.faceFlags[k], ordered.faceFlags[i]) << i;
  }
}

// Nothing read: the demo stands in, in its four groups.
TEST(PrepareSceneDemoTest, EmptySceneGetsDemo) {
  CubicalScene s;
  PrepareScene(s);
  EXPECT_EQ(s.cellSets[3].pointCount, 913);
  EXPECT_EQ(s.groupEnds[3], (std::vector<int>{213, 445, 687, 913}));
  for (int d = 0; d < 3; ++d) {
    EXPECT_EQ(s.cellSets[d].pointCount, 0);
    EXPECT_EQ(s.groupEnds[d], (std::vector<int>{0, 0, 0, 0})) << d;
  }
  const Coord first[3] = {68, 0, 30};
  const Coord last[3] = {36, 55, 0};
  EXPECT_EQ(s.cellSets[3].Find(first), 0);
  EXPECT_EQ(s.cellSets[3].Find(last), 912);
  EXPECT_EQ(s.faceFlags[0], 59);
  EXPECT_EQ(s.faceFlags[912], 63);
  // The layers lie 10 units apart, so no cube hides another's z faces.
  for (int i = 0; i < 913; ++i) {
    EXPECT_EQ(s.faceFlags[i] & (FACE_POS_Z | FACE_NEG_Z), FACE_POS_Z | FACE_NEG_Z) << i;
  }
  const Coord hi[3] = {101, 55, 30};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s.cellSets[3].minCorner[k], 0);
    EXPECT_EQ(s.cellSets[3].maxCorner[k], hi[k]);
  }
  EXPECT_EQ(s.center[0], 51);
  EXPECT_EQ(s.center[1], 28);
  EXPECT_EQ(s.center[2], 15.5);
  EXPECT_EQ(s.drawScale, 2.0 / 102);
  EXPECT_TRUE(GroupEndsConsistent(s));
}

}  // namespace
