// A model of the view's rotation for the tests: turns about the screen's
// vertical (y) and horizontal (x) axes as column-major 4x4 float matrices,
// multiplied on the left as the view applies them, in the same single
// precision. No toolkit; the tests of the turn itself and of the keys and
// mouse on the real canvas share it.
#pragma once

#include <cmath>
#include <vector>

#include "viewer/view_state.h"

using Matrix = std::vector<float>;

const Matrix IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Seven and a half degrees, as the arrow keys turn, measured with the
// turn's own pi.
const float KEY_TURN = 7.5f * PI_LESS_ONE_ULP / 180.0f;

// rotationMatrix as it is now.
inline Matrix CurrentRotation() { return Matrix(rotationMatrix, rotationMatrix + 16); }

// The turn about the vertical axis by a radians, element by element.
inline Matrix AboutY(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

// The turn about the horizontal axis by a radians.
inline Matrix AboutX(float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

// r * m, summed in float in the order k = 0..3.
inline Matrix Times(const Matrix& r, const Matrix& m) {
  Matrix p(16, 0.0f);
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) p[4 * c + row] += r[4 * k + row] * m[4 * c + k];
  return p;
}

// m turned about the vertical axis, then about the horizontal one; a turn
// by 0 is left out.
inline Matrix Turned(const Matrix& m, float aboutVertical, float aboutHorizontal) {
  Matrix result = m;
  if (aboutVertical != 0.0f) result = Times(AboutY(aboutVertical), result);
  if (aboutHorizontal != 0.0f) result = Times(AboutX(aboutHorizontal), result);
  return result;
}
