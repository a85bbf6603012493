// The scene record, its hooks and the start-up that fills the one scene.
#include <cstring>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "scene/cubical_scene.h"
#include "tests/scene/scene_summary.h"
#include "tests/test_files.h"

namespace {

void ExpectFreshScene(const CubicalScene& s) {
  const int dimensions[4] = {3, 4, 4, 3};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(s.cellSets[d].dimension, dimensions[d]) << d;
    EXPECT_EQ(s.cellSets[d].pointCount, 0) << d;
    EXPECT_TRUE(s.groupEnds[d].empty()) << d;
  }
  EXPECT_EQ(s.faceFlags, nullptr);
  EXPECT_EQ(s.center, nullptr);
  EXPECT_EQ(s.drawScale, 0);
}

// The static scene and any other one start alike.
TEST(CubicalSceneTest, StartsEmptyWithItsDimensions) {
  ExpectFreshScene(scene);
  EXPECT_EQ(PointSet<Coord>::defaultDimension, 3);
  CubicalScene local;
  ExpectFreshScene(local);
  EXPECT_EQ(PointSet<Coord>::defaultDimension, 3);
}

TEST(CubicalSceneTest, CloseGroupAppendsEachCount) {
  CubicalScene s;
  const Coord vertex[3] = {1, 2, 3};
  const Coord square[4] = {0, 0, 0, 3};
  CloseGroup(s);
  s.cellSets[0].Add(vertex);
  s.cellSets[2].Add(square);
  CloseGroup(s);
  EXPECT_EQ(Describe(s), "V[(1,2,3)] E[] S[(0,0,0:3)] C[] G[0,0,0,0 1,0,1,0]");
}

TEST(CubicalSceneTest, SpecificHelpText) {
  ASSERT_NE(specificHelpText, nullptr);
  EXPECT_EQ(std::strlen(specificHelpText), 317u);
  EXPECT_EQ(std::string(specificHelpText).substr(0, 55),
            "Call this program with one or more names of text files\n");
  EXPECT_NE(std::strstr(specificHelpText, "e.g. (0,1,-1) defines\nthe cube [0,1]x[1,2]x[-1,0].\n"),
            nullptr);
  EXPECT_EQ(std::string(specificHelpText + 317 - 31), "(there are 6 colors available).");
}

// AppInit fills the one global scene, which a program fills only once: each
// case starts from a scene as the program starts with, and leaves one
// behind, so that the cases pass in any order and in one process.
class AppInitTest : public testing::Test {
 protected:
  void SetUp() override { RenewScene(); }
  void TearDown() override { RenewScene(); }
  static void RenewScene() {
    scene.~CubicalScene();
    new (&scene) CubicalScene();
  }
};

// No file named: the demo stands in, and AppExit leaves the scene as it is.
TEST_F(AppInitTest, WithoutFilesShowsDemo) {
  char program[] = "cubescope";
  char* argv[] = {program, nullptr};
  AppInit(1, argv);
  EXPECT_EQ(scene.cellSets[3].pointCount, 913);
  EXPECT_EQ(scene.groupEnds[3], (std::vector<int>{213, 445, 687, 913}));
  ASSERT_NE(scene.faceFlags, nullptr);
  ASSERT_NE(scene.center, nullptr);
  const std::string before = Describe(scene);
  AppExit();
  EXPECT_EQ(Describe(scene), before);
  EXPECT_EQ(scene.center[0], 51);
}

// Files in the order named; what cannot be read adds nothing, a file named
// twice adds empty groups, and a bad cell ends only its own file.
TEST_F(AppInitTest, ReadsEveryFileInTurn) {
  std::string names[] = {"cubescope",
                         DataFile("scene_eight_lines.txt"),
                         DataFile("scene_no_such_file.txt"),
                         "",
                         TEST_DATA_DIR,
                         DataFile("scene_throwing_cell.txt"),
                         DataFile("scene_eight_lines.txt")};
  std::vector<char*> argv;
  for (std::string& name : names) argv.push_back(&name[0]);
  argv.push_back(nullptr);
  AppInit(static_cast<int>(argv.size()) - 1, argv.data());
  EXPECT_EQ(Describe(scene),
            "V[] E[(0,0,0:4)] S[(0,0,2:3)] C[(0,0,0) (1,0,0) (5,5,5) (7,7,7) (1,1,1) (2,2,2)] "
            "G[0,0,1,2 0,1,1,4 0,1,1,6 0,1,1,6 0,1,1,6]");
  ASSERT_NE(scene.faceFlags, nullptr);
  EXPECT_EQ(scene.faceFlags[0], 63 & ~FACE_POS_X);
  EXPECT_EQ(scene.faceFlags[1], 63 & ~FACE_NEG_X);
  // The box from (0,0,0) to (7,7,7) plus one.
  EXPECT_EQ(scene.center[0], 4);
  EXPECT_EQ(scene.drawScale, 2.0 / 8);
}

// Only files without a cell: the demo all the same.
TEST_F(AppInitTest, WithFilesWithoutCellsShowsDemo) {
  std::string names[] = {"cubescope", DataFile("scene_comments_only.txt"), ""};
  char* argv[] = {&names[0][0], &names[1][0], &names[2][0], nullptr};
  AppInit(3, argv);
  EXPECT_EQ(scene.cellSets[3].pointCount, 913);
  EXPECT_EQ(scene.groupEnds[0], (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
