// The view state, the projection and the rotation about the screen's axes.
#include "viewer/view_state.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

bool wireframe = false;
bool perspective = true;
bool fog = true;
double magnificationExponent = 0;
float backgroundColor[4] = {0, 0, 0, 0};
float panX = 0, panY = 0;
namespace {
constexpr float IDENTITY_MATRIX[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

float rotationMatrix[16] = {IDENTITY_MATRIX[0],  IDENTITY_MATRIX[1],  IDENTITY_MATRIX[2],
                            IDENTITY_MATRIX[3],  IDENTITY_MATRIX[4],  IDENTITY_MATRIX[5],
                            IDENTITY_MATRIX[6],  IDENTITY_MATRIX[7],  IDENTITY_MATRIX[8],
                            IDENTITY_MATRIX[9],  IDENTITY_MATRIX[10], IDENTITY_MATRIX[11],
                            IDENTITY_MATRIX[12], IDENTITY_MATRIX[13], IDENTITY_MATRIX[14],
                            IDENTITY_MATRIX[15]};
int repaintCount = 0;

namespace {

// The visible window at the near plane is centred on the pan offset and
// shrinks as the magnification grows; the scene's origin ends up midway
// between the near and the far plane.
constexpr double NEAR_PLANE = 2;
constexpr double FAR_PLANE = 6;
constexpr float EYE_SHIFT = -4.75f;


// rotationMatrix := r . rotationMatrix. The old matrix is copied first
// because every element of the product reads a whole column of it.
void MultiplyOnLeft(const float r[16]) {
  float m[16];
  std::memcpy(m, rotationMatrix, sizeof m);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      rotationMatrix[4 * i + j] = r[j] * m[4 * i] + r[4 + j] * m[4 * i + 1] +
                                  r[8 + j] * m[4 * i + 2] + r[12 + j] * m[4 * i + 3];
    }
  }
}

// About the screen's vertical axis: positive angles turn the front to the right.
// An angle that is not a finite float (a huge one overflows) would make the
// matrix NaN for good; it turns nothing, as an unreadable one does.
void TurnAboutY(float a) {
  if (!std::isfinite(a)) return;
  const float c = std::cos(a), s = std::sin(a);
  const float r[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
  MultiplyOnLeft(r);
}

// About the screen's horizontal axis: positive angles turn the top forward.
void TurnAboutX(float a) {
  if (!std::isfinite(a)) return;
  const float c = std::cos(a), s = std::sin(a);
  const float r[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
  MultiplyOnLeft(r);
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

void SetProjection(int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (width == 0) width = 1;
  if (height == 0) height = 1;
  const double e = magnificationExponent;
  const double half = perspective ? std::exp(-e - 0.45) : std::exp(0.2 - e);
  double hx, hy;
  if (width < height) {
    hx = half;
    hy = half * height / width;
  } else {
    hy = half;
    hx = half * width / height;
  }
  const double left = -hx - panX, right = hx - panX;
  const double bottom = -hy - panY, top = hy - panY;
  if (perspective) {
    glFrustum(left, right, bottom, top, NEAR_PLANE, FAR_PLANE);
  } else {
    glOrtho(left, right, bottom, top, NEAR_PLANE, FAR_PLANE);
  }
  // This shift belongs to the projection matrix, so that lighting and fog
  // see the scene near the eye.
  glTranslatef(0, 0, EYE_SHIFT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void RotateView(int dx, int dy, float degrees) {
  float step = static_cast<float>(std::exp(-4 - magnificationExponent));
  if (degrees != 0) {
    // With an angle given, dx and dy only choose the direction.
    dx = Sign(dx);
    dy = Sign(dy);
    step = degrees * PI_LESS_ONE_ULP / 180.0f;
  }
  if (dx != 0) TurnAboutY(static_cast<float>(static_cast<double>(dx) * step));
  if (dy != 0) TurnAboutX(static_cast<float>(static_cast<double>(dy) * step));
}

void ResetRotation() {
  std::memcpy(rotationMatrix, IDENTITY_MATRIX, sizeof IDENTITY_MATRIX);
}

float PanStep() { return static_cast<float>(std::exp(-6.0 - magnificationExponent)); }
