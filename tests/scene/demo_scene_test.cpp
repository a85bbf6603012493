// The demo table: four runs of cubes, each in its own layer, listed row by
// row from the bottom of the picture, each row from the left.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "scene/demo_scene.h"

namespace {

using Triple = std::array<Coord, 3>;

bool IsTerminator(const Triple& t) { return t[0] == 0 && t[1] == 0 && t[2] == 0; }

std::vector<std::vector<Triple>> Groups() {
  std::vector<std::vector<Triple>> groups(1);
  for (int k = 0; k < DEMO_TABLE_LENGTH; ++k) {
    if (IsTerminator(demoScene[k])) {
      if (groups.back().empty()) break;  // the second terminator ends the table
      groups.emplace_back();
    } else {
      groups.back().push_back(demoScene[k]);
    }
  }
  return groups;
}

TEST(DemoSceneTest, TableEndsWithTwoTerminators) {
  EXPECT_TRUE(IsTerminator(demoScene[DEMO_TABLE_LENGTH - 2]));
  EXPECT_TRUE(IsTerminator(demoScene[DEMO_TABLE_LENGTH - 1]));
  const auto groups = Groups();
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_TRUE(groups[4].empty());
}

struct GroupShape {
  int cubes;
  Triple first;
  Triple last;
  int minX, maxX, minY, maxY;
};

TEST(DemoSceneTest, GroupsLayersAndOrder) {
  const GroupShape shapes[4] = {
      {213, {68, 0, 30}, {75, 10, 30}, 1, 90, 0, 10},
      {232, {51, 15, 20}, {97, 25, 20}, 1, 97, 15, 25},
      {242, {2, 32, 10}, {87, 40, 10}, 0, 101, 32, 40},
      {226, {49, 45, 0}, {36, 55, 0}, 1, 93, 45, 55},
  };
  const auto groups = Groups();
  for (int g = 0; g < 4; ++g) {
    const std::vector<Triple>& cubes = groups[g];
    const GroupShape& shape = shapes[g];
    ASSERT_EQ(static_cast<int>(cubes.size()), shape.cubes) << g;
    EXPECT_EQ(cubes.front(), shape.first) << g;
    EXPECT_EQ(cubes.back(), shape.last) << g;
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (std::size_t i = 0; i < cubes.size(); ++i) {
      EXPECT_EQ(cubes[i][2], 30 - 10 * g) << g << ' ' << i;
      if (i > 0) {
        // Strictly increasing by (y, x): each cube once, rows from the bottom.
        const bool after = cubes[i][1] > cubes[i - 1][1] ||
                           (cubes[i][1] == cubes[i - 1][1] && cubes[i][0] > cubes[i - 1][0]);
        EXPECT_TRUE(after) << g << ' ' << i;
      }
      minX = std::min<int>(minX, cubes[i][0]);
      maxX = std::max<int>(maxX, cubes[i][0]);
      minY = std::min<int>(minY, cubes[i][1]);
      maxY = std::max<int>(maxY, cubes[i][1]);
    }
    EXPECT_EQ(minX, shape.minX) << g;
    EXPECT_EQ(maxX, shape.maxX) << g;
    EXPECT_EQ(minY, shape.minY) << g;
    EXPECT_EQ(maxY, shape.maxY) << g;
  }
}

}  // namespace
