// Completing the scene: the demo for empty input, visible faces, and the
// centre and scale of the bounding box.
#include <array>
#include <numeric>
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

const PreparedCase preparedCases[] = {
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
INSTANTIATE_TEST_SUITE_P(Cells, PrepareSceneTest, ::testing::ValuesIn(preparedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every face bit against a plain lookup of the neighbour behind that face,
// on a block with holes near the wrapping edge, listed in several orders.
TEST(PrepareSceneFlagsTest, FlagsMatchNeighbourLookups) {
  std::vector<std::array<int, 3>> cubes;
  for (int x = 32764; x < 32772; ++x)
    for (int y = -3; y < 4; ++y)
      for (int z = 0; z < 5; ++z)
        if ((x * 7 + y * 3 + z * 5) % 4 != 0) cubes.push_back({Coord(x), y, z});
  std::vector<std::array<int, 3>> reversed(cubes.rbegin(), cubes.rend());
  std::vector<std::array<int, 3>> scattered;
  for (std::size_t i = 0; i < cubes.size(); ++i) scattered.push_back(cubes[(i * 37) % cubes.size()]);
  ASSERT_EQ(std::gcd(std::size_t(37), cubes.size()), 1u);

  for (const auto* order : {&cubes, &reversed, &scattered}) {
    std::string text;
    for (const auto& c : *order) {
      text += "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," +
              std::to_string(c[2]) + ")\n";
    }
    CubicalScene s;
    ReadText(s, text);
    PrepareScene(s);
    PointSet<Coord>& set = s.cellSets[3];
    ASSERT_EQ(set.pointCount, static_cast<int>(cubes.size()));
    for (int i = 0; i < set.pointCount; ++i) {
      int expected = 0;
      for (int j = 0; j < 6; ++j) {
        Coord p[3] = {set[i][0], set[i][1], set[i][2]};
        p[j / 2] = static_cast<Coord>(p[j / 2] + (j % 2 == 0 ? 1 : -1));
        if (set.Find(p) < 0) expected |= 1 << j;
      }
      ASSERT_EQ(s.faceFlags[i], expected) << i;
    }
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
