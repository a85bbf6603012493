// Turning the view about the screen's axes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/rotation_model.h"
#include "viewer/view_state.h"

namespace {

// The angle of a pure turn about the vertical axis, from its elements.
double AngleAboutY(const Matrix& m) { return std::atan2(m[8], m[0]); }
double AngleAboutX(const Matrix& m) { return std::atan2(m[6], m[5]); }

class Rotation : public testing::Test {
 protected:
  void SetUp() override {
    ResetRotation();
    magnificationExponent = 0;
  }
  void TearDown() override {
    ResetRotation();
    magnificationExponent = 0;
  }
};

struct TurnCase {
  const char* name;
  int dx, dy;
  float degrees;
  double e;
  Matrix expected;     // the whole matrix, turned from the identity
  double angleY, angleX;  // the same turn in radians, as decimals
};

// Failures and test lists name the case, not its bytes.
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class SingleTurn : public Rotation, public testing::WithParamInterface<TurnCase> {};

TEST_P(SingleTurn, FromTheIdentity) {
  const TurnCase& c = GetParam();
  magnificationExponent = c.e;
  RotateView(c.dx, c.dy, c.degrees);
  const Matrix m = CurrentRotation();
  EXPECT_EQ(m, c.expected);
  EXPECT_NEAR(AngleAboutY(m), c.angleY, 5e-5);
  EXPECT_NEAR(AngleAboutX(m), c.angleX, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleTurn,
    testing::Values(
        // Given degrees, only the sign of the pixel step counts.
        TurnCase{"sign_of_dx_only", 5, 0, 7.5f, 0, AboutY(KEY_TURN), 0.1309, 0},
        TurnCase{"negative_dx", -3, 0, 7.5f, 0, AboutY(-KEY_TURN), -0.1309, 0},
        TurnCase{"degrees_ignore_magnification", 1, 0, 7.5f, 3, AboutY(KEY_TURN), 0.1309, 0},
        TurnCase{"dy_turns_about_x", 0, 1, 7.5f, 0, AboutX(KEY_TURN), 0, 0.1309},
        TurnCase{"negative_dy", 0, -40, 7.5f, 0, AboutX(-KEY_TURN), 0, -0.1309},
        TurnCase{"negative_degrees", 1, 0, -90, 0, AboutY(-90 * PI_LESS_ONE_ULP / 180.0f), -M_PI / 2, 0},
        // Without degrees the step shrinks as the magnification grows.
        TurnCase{"pixels_at_e0", 2, 0, 0, 0, AboutY(static_cast<float>(2 * static_cast<float>(std::exp(-4.0)))),
                 0.03663, 0},
        TurnCase{"pixels_at_e1", 2, 0, 0, 1, AboutY(static_cast<float>(2 * static_cast<float>(std::exp(-5.0)))),
                 0.01348, 0},
        TurnCase{"pixels_at_negative_e", 0, -7, 0, -1, AboutX(static_cast<float>(-7 * static_cast<float>(std::exp(-3.0)))),
                 0, -0.34851}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(Rotation, NoDirectionChangesNothing) {
  RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
  const Matrix before = CurrentRotation();
  for (float degrees : {0.0f, 7.5f, -30.0f, 1e6f}) {
    RotateView(0, 0, degrees);
    EXPECT_EQ(CurrentRotation(), before) << degrees;
  }
}

TEST_F(Rotation, BothDirectionsTurnAboutTheVerticalAxisFirst) {
  // Rx . Ry, worked out by hand.
  RotateView(1, 1, 7.5f);
  const float c = cosf(KEY_TURN), s = sinf(KEY_TURN);
  const Matrix expected = {c, s * s, -c * s, 0, 0, c, s, 0, s, -s * c, c * c, 0, 0, 0, 0, 1};
  EXPECT_EQ(CurrentRotation(), expected);
  // Ry . Rx would put the sine product in element 4 instead of element 1.
  EXPECT_EQ(CurrentRotation()[4], 0.0f);
}

TEST_F(Rotation, InitialView) {
  RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
  const float step = static_cast<float>(std::exp(-4.0));
  const float a = 37 * step, b = 22 * step;
  EXPECT_NEAR(a, 0.67768, 5e-6);
  EXPECT_NEAR(b, 0.40294, 5e-6);
  const float ca = cosf(a), sa = sinf(a), cb = cosf(b), sb = sinf(b);
  const Matrix expected = {ca, sb * sa, -cb * sa, 0, 0, cb, sb, 0, sa, -sb * ca, cb * ca, 0, 0, 0, 0, 1};
  EXPECT_EQ(CurrentRotation(), expected);
}

// The cases above measure their degrees with the turn's own pi: one unit in
// the last place below the float nearest to pi.
TEST(TurnPi, IsOneUnitBelowTheFloatNearestPi) {
  EXPECT_EQ(PI_LESS_ONE_ULP, 3.1415925f);
  EXPECT_EQ(PI_LESS_ONE_ULP, std::nextafter(static_cast<float>(M_PI), 0.0f));
}

TEST_F(Rotation, NewTurnsMultiplyOntoTheLeftOfTheWholeMatrix) {
  RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
  const Matrix m = CurrentRotation();
  RotateView(-1, 0, 7.5f);
  const Matrix r = AboutY(-KEY_TURN);
  // Reference product in double precision; a product computed in place
  // would read elements it had already overwritten and miss by far more.
  const Matrix p = CurrentRotation();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += double(r[4 * k + j]) * m[4 * i + k];
      EXPECT_NEAR(p[4 * i + j], sum, 1e-6) << "column " << i << " row " << j;
    }
  }
}

TEST_F(Rotation, TurnsFollowTheScreen) {
  // A positive dx turns the front (+z) to the right (+x); a positive dy turns
  // the top (+y) towards the viewer (+z). Column k is where axis k goes.
  RotateView(1, 0, 90);
  EXPECT_NEAR(rotationMatrix[8], 1, 1e-6);   // +z -> +x
  ResetRotation();
  RotateView(0, 1, 90);
  EXPECT_NEAR(rotationMatrix[6], 1, 1e-6);   // +y -> +z
}

TEST_F(Rotation, ResetGivesTheIdentity) {
  RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
  RotateView(3, -5, 7.5f);
  ResetRotation();
  EXPECT_EQ(CurrentRotation(), IDENTITY);
}

}  // namespace
