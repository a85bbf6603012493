// Draws every group of the scene in immediate mode: the visible faces of its
// cubes and its squares as lit quads, its edges as lines, its vertices as
// round points.
#include "scene/scene_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "scene/cubical_scene.h"
#include "viewer/view_state.h"

const float groupColors[6][4] = {
    {0.5f, 0.5f, 0.9f, 1}, {0.9f, 0.5f, 0.5f, 1}, {0.8f, 0.8f, 0.4f, 1},
    {0.4f, 0.8f, 0.8f, 1}, {0.8f, 0.4f, 0.8f, 1}, {0.5f, 0.8f, 0.5f, 1},
};

namespace {

// The corner coordinates of one unit cell in view coordinates: the low and
// the high end along each axis, formed in double and then rounded to float.
struct CellCorners {
  float x0, y0, z0, x1, y1, z1;
};

inline CellCorners Corners(const Coord* p) {
  const double s = scene.drawScale;
  const double x = s * (p[0] - scene.center[0]);
  const double y = s * (p[1] - scene.center[1]);
  const double z = s * (p[2] - scene.center[2]);
  return {float(x), float(y), float(z), float(x + s), float(y + s), float(z + s)};
}

// Each face wound counter-clockwise as seen from outside the cube.
void DrawCube(const Coord* p, unsigned flags) {
  const CellCorners c = Corners(p);
  if (flags & FACE_POS_X) {
    glNormal3f(1, 0, 0);
    glVertex3f(c.x1, c.y0, c.z0);
    glVertex3f(c.x1, c.y1, c.z0);
    glVertex3f(c.x1, c.y1, c.z1);
    glVertex3f(c.x1, c.y0, c.z1);
  }
  if (flags & FACE_NEG_X) {
    glNormal3f(-1, 0, 0);
    glVertex3f(c.x0, c.y0, c.z0);
    glVertex3f(c.x0, c.y0, c.z1);
    glVertex3f(c.x0, c.y1, c.z1);
    glVertex3f(c.x0, c.y1, c.z0);
  }
  if (flags & FACE_POS_Y) {
    glNormal3f(0, 1, 0);
    glVertex3f(c.x0, c.y1, c.z0);
    glVertex3f(c.x0, c.y1, c.z1);
    glVertex3f(c.x1, c.y1, c.z1);
    glVertex3f(c.x1, c.y1, c.z0);
  }
  if (flags & FACE_NEG_Y) {
    glNormal3f(0, -1, 0);
    glVertex3f(c.x0, c.y0, c.z0);
    glVertex3f(c.x1, c.y0, c.z0);
    glVertex3f(c.x1, c.y0, c.z1);
    glVertex3f(c.x0, c.y0, c.z1);
  }
  if (flags & FACE_POS_Z) {
    glNormal3f(0, 0, 1);
    glVertex3f(c.x0, c.y0, c.z1);
    glVertex3f(c.x1, c.y0, c.z1);
    glVertex3f(c.x1, c.y1, c.z1);
    glVertex3f(c.x0, c.y1, c.z1);
  }
  if (flags & FACE_NEG_Z) {
    glNormal3f(0, 0, -1);
    glVertex3f(c.x0, c.y0, c.z0);
    glVertex3f(c.x0, c.y1, c.z0);
    glVertex3f(c.x1, c.y1, c.z0);
    glVertex3f(c.x1, c.y0, c.z0);
  }
}

// Two quads back to back, so that with culling on a square shows from
// either side: first the one facing the negative axis.
void DrawSquare(const Coord* p) {
  const CellCorners c = Corners(p);
  switch (p[3]) {
    case 3:  // x and y
      glNormal3f(0, 0, -1);
      glVertex3f(c.x0, c.y0, c.z0);
      glVertex3f(c.x0, c.y1, c.z0);
      glVertex3f(c.x1, c.y1, c.z0);
      glVertex3f(c.x1, c.y0, c.z0);
      glNormal3f(0, 0, 1);
      glVertex3f(c.x0, c.y0, c.z0);
      glVertex3f(c.x1, c.y0, c.z0);
      glVertex3f(c.x1, c.y1, c.z0);
      glVertex3f(c.x0, c.y1, c.z0);
      break;
    case 5:  // x and z
      glNormal3f(0, -1, 0);
      glVertex3f(c.x0, c.y0, c.z0);
      glVertex3f(c.x1, c.y0, c.z0);
      glVertex3f(c.x1, c.y0, c.z1);
      glVertex3f(c.x0, c.y0, c.z1);
      glNormal3f(0, 1, 0);
      glVertex3f(c.x0, c.y0, c.z0);
      glVertex3f(c.x0, c.y0, c.z1);
      glVertex3f(c.x1, c.y0, c.z1);
      glVertex3f(c.x1, c.y0, c.z0);
      break;
    case 6:  // y and z
      glNormal3f(-1, 0, 0);
      glVertex3f(c.x0, c.y0, c.z0);
      glVertex3f(c.x0, c.y0, c.z1);
      glVertex3f(c.x0, c.y1, c.z1);
      glVertex3f(c.x0, c.y1, c.z0);
      glNormal3f(1, 0, 0);
      glVertex3f(c.x0, c.y0, c.z0);
      glVertex3f(c.x0, c.y1, c.z0);
      glVertex3f(c.x0, c.y1, c.z1);
      glVertex3f(c.x0, c.y0, c.z1);
      break;
    default:
      break;
  }
}

void DrawEdge(const Coord* p) {
  const int mask = p[3];
  if (mask != 1 && mask != 2 && mask != 4) return;
  const CellCorners c = Corners(p);
  glVertex3f(c.x0, c.y0, c.z0);
  glVertex3f(mask == 1 ? c.x1 : c.x0, mask == 2 ? c.y1 : c.y0, mask == 4 ? c.z1 : c.z0);
}

void DrawVertex(const Coord* p) {
  const CellCorners c = Corners(p);
  glVertex3f(c.x0, c.y0, c.z0);
}

}  // namespace

void AppDraw() {
  // Read once: the OpenGL calls in between could, as far as the compiler
  // knows, change any global, and the loop over the cubes is the hot one.
  const bool wire = wireframe;
  const unsigned char* faceFlags = scene.faceFlags;
  const int groups = static_cast<int>(scene.groupEnds[0].size());
  // Thin outlines, whatever the magnification.
  if (wire) glLineWidth(0.1f);
  int first[4] = {0, 0, 0, 0};
  for (int g = 0; g < groups; ++g) {
    int end[4];
    for (int d = 0; d < 4; ++d) end[d] = scene.groupEnds[d][g];

    // Colour material follows the specular reflectance only, so the ambient
    // and diffuse reflectance keep the group colour set right after.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_SPECULAR);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, groupColors[g % 6]);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, 128);

    glBegin(GL_QUADS);
    for (int k = first[3]; k < end[3];) {
      // Inside a solid block most cubes show no face: pass over them eight
      // at a time.
      if (!wire && end[3] - k >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, faceFlags + k, sizeof eight);
        if ((eight & 0x3F3F3F3F3F3F3F3Full) == 0) {
          k += 8;
          continue;
        }
      }
      // Wireframe shows the faces between neighbours as well.
      const unsigned flags = wire ? 63u : faceFlags[k] & 63u;
      if (flags != 0) DrawCube(scene.cellSets[3][k], flags);
      ++k;
    }
    for (int k = first[2]; k < end[2]; ++k) DrawSquare(scene.cellSets[2][k]);
    // Stays current for the group's lines and points, which are lit with it.
    glNormal3f(-1, 0, 0);
    glEnd();

    if (!wire) glLineWidth(static_cast<float>(2 * std::exp(magnificationExponent)));
    glBegin(GL_LINES);
    for (int k = first[1]; k < end[1]; ++k) DrawEdge(scene.cellSets[1][k]);
    glEnd();

    glEnable(GL_POINT_SMOOTH);
    glPointSize(wire ? 1.0f : static_cast<float>(4 * std::exp(magnificationExponent)));
    glBegin(GL_POINTS);
    for (int k = first[0]; k < end[0]; ++k) DrawVertex(scene.cellSets[0][k]);
    glEnd();

    for (int d = 0; d < 4; ++d) first[d] = end[d];
  }
}
