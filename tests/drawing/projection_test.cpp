// The projection matrix that SetProjection asks OpenGL for.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cctype>
#include <cmath>
#include <string>

#include "tests/drawing/gl_recorder.h"
#include "viewer/view_state.h"

namespace {

// One window and view setting, with the first four arguments expected of the matrix call. The last
// two, near and far, are the same for both calls and stand in the test body.
struct ProjectionCase {
  const char* what;
  int width, height;
  bool perspective;
  double e;
  float panX, panY;
  const char* call;  // glOrtho or glFrustum
  double left, right, bottom, top;
};

// Failures and test lists name the case, not its bytes.
void PrintTo(const ProjectionCase& c, std::ostream* out) { *out << c.what; }

class Projection : public testing::TestWithParam<ProjectionCase> {
 protected:
  // The view options are globals that outlive a test, so a leftover pan or magnification would
  // shift the bounds of whichever test runs next.
  void TearDown() override {
    perspective = true;
    magnificationExponent = 0;
    panX = panY = 0;
  }
};

TEST_P(Projection, IssuesTheBoundsBetweenTheMatrixResets) {
  const ProjectionCase& c = GetParam();
  perspective = c.perspective;
  magnificationExponent = c.e;
  panX = c.panX;
  panY = c.panY;
  // Cleared right before the call under test, so that the six indexes below count from
  // SetProjection's own first call.
  ClearGlCalls();

  SetProjection(c.width, c.height);

  const std::vector<GlCall>& calls = GlCalls();
  ASSERT_EQ(calls.size(), 6u) << c.what;
  EXPECT_EQ(calls[0], (GlCall{"glMatrixMode", {GL_PROJECTION}}));
  EXPECT_EQ(calls[1], (GlCall{"glLoadIdentity", {}}));
  ASSERT_EQ(calls[2].name, c.call);
  ASSERT_EQ(calls[2].args.size(), 6u);
  const double expected[6] = {c.left, c.right, c.bottom, c.top, 2, 6};
  // The table rounds its decimals to five places, so half a unit of the last place is allowed.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(calls[2].args[i], expected[i], 5e-6) << c.what << " bound " << i;
  // The eye distance belongs to the projection, not to the model view.
  EXPECT_EQ(calls[3], (GlCall{"glTranslatef", {0, 0, -4.75}}));
  EXPECT_EQ(calls[4], (GlCall{"glMatrixMode", {GL_MODELVIEW}}));
  EXPECT_EQ(calls[5], (GlCall{"glLoadIdentity", {}}));
}

// Half the shorter side of the window at exponent 0. The longer side grows with the aspect ratio:
// 640 by 480 gives 1.22140 * 640 / 480 = 1.62854. The exponent is subtracted inside exp, so e = 1
// gives exp(0.2 - 1) = exp(-0.8).
const double ORTHO_HALF = std::exp(0.2);         // 1.22140
// The same for perspective: e = -2 gives exp(-0.45 + 2) = exp(1.55).
const double FRUSTUM_HALF = std::exp(-0.45);     // 0.63763

// A side of 0 is taken as 1 before the ratio is formed: 0 by 3 becomes 1 by 3, so the top is 3 *
// ORTHO_HALF. Pan is subtracted from both bounds of its axis, which shifts the window without
// resizing it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Projection,
    testing::Values(
        ProjectionCase{"wide orthographic", 640, 480, false, 0, 0, 0, "glOrtho",
                       -1.62854, 1.62854, -1.22140, 1.22140},
        ProjectionCase{"tall perspective", 480, 640, true, 0, 0, 0, "glFrustum",
                       -0.63763, 0.63763, -0.85017, 0.85017},
        ProjectionCase{"square", 480, 480, true, 0, 0, 0, "glFrustum",
                       -FRUSTUM_HALF, FRUSTUM_HALF, -FRUSTUM_HALF, FRUSTUM_HALF},
        ProjectionCase{"empty window counts as 1 by 1", 0, 0, true, 0, 0, 0, "glFrustum",
                       -FRUSTUM_HALF, FRUSTUM_HALF, -FRUSTUM_HALF, FRUSTUM_HALF},
        ProjectionCase{"zero width only", 0, 3, false, 0, 0, 0, "glOrtho",
                       -ORTHO_HALF, ORTHO_HALF, -3 * ORTHO_HALF, 3 * ORTHO_HALF},
        ProjectionCase{"zero height only", 2, 0, false, 0, 0, 0, "glOrtho",
                       -2 * ORTHO_HALF, 2 * ORTHO_HALF, -ORTHO_HALF, ORTHO_HALF},
        ProjectionCase{"pan to the right moves the window left", 640, 480, false, 0, 0.5f, 0,
                       "glOrtho", -1.62854 - 0.5, 1.62854 - 0.5, -1.22140, 1.22140},
        ProjectionCase{"pan up moves the window down", 480, 480, true, 0, 0, 0.25f, "glFrustum",
                       -FRUSTUM_HALF, FRUSTUM_HALF, -FRUSTUM_HALF - 0.25, FRUSTUM_HALF - 0.25},
        ProjectionCase{"magnification shrinks the window", 480, 480, false, 1, 0, 0, "glOrtho",
                       -std::exp(-0.8), std::exp(-0.8), -std::exp(-0.8), std::exp(-0.8)},
        ProjectionCase{"negative magnification widens it", 480, 480, true, -2, 0, 0, "glFrustum",
                       -std::exp(1.55), std::exp(1.55), -std::exp(1.55), std::exp(1.55)}),
    [](const testing::TestParamInfo<ProjectionCase>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so the spaces are replaced.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(*p) ? *p : '_';
      return name;
    });

}  // namespace
