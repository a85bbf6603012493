// The view before anything has touched it.
#include <gtest/gtest.h>

#include "viewer/view_state.h"

// Reads the globals without setting them first, so an earlier test in the same process that left
// one changed would make it fail.
TEST(ViewStateStart, OptionsMagnificationPanAndColourStartAtTheirDefaults) {
  EXPECT_FALSE(wireframe);
  EXPECT_TRUE(perspective);
  EXPECT_TRUE(fog);
  EXPECT_EQ(magnificationExponent, 0.0);
  for (float c : backgroundColor) EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(panX, 0.0f);
  EXPECT_EQ(panY, 0.0f);
  EXPECT_EQ(repaintCount, 0);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(rotationMatrix[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
}
