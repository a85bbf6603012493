// The colour dialog's seed and result: bytes to components and back.
#include "viewer/colour_bytes.h"

#include <gtest/gtest.h>

// Every component the program stores is k / 255; seeding the dialog from it
// must give k again, or confirming the dialog unchanged would darken the
// background one step each time.
TEST(ColourBytes, EveryByteSurvivesTheRoundTrip) {
  for (int k = 0; k <= 255; ++k) {
    const float component = ComponentFromColourByte(static_cast<unsigned char>(k));
    EXPECT_EQ(component, static_cast<float>(k) / 255.0f) << "k = " << k;
    EXPECT_EQ(ColourByteFromComponent(component), k) << "k = " << k;
  }
}

TEST(ColourBytes, SeedTruncates) {
  struct Case { float component; int byte; };
  const Case cases[] = {
      {0.0f, 0}, {1.0f, 255}, {0.5f, 127},   // 127.5 truncates down
      {0.999f, 254}, {0.0039f, 0},           // just below 1 and 1/255
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColourByteFromComponent(c.component), c.byte) << "component " << c.component;
}
