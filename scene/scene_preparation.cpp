// Completing the scene once the data files are read: the demo for an empty
// scene, the visible faces of the cubes, and the centre and scale of the view.
#include <cstdint>

#include "scene/cubical_scene.h"
#include "scene/demo_scene.h"

namespace {

bool IsEmpty(const CubicalScene& s) {
  for (const auto& set : s.cellSets) {
    if (set.pointCount != 0) return false;
  }
  return true;
}

bool IsTerminator(const std::array<Coord, 3>& t) {
  return t[0] == 0 && t[1] == 0 && t[2] == 0;
}

// Adds the demo's cubes group by group, closing a group at each terminator.
void LoadDemoScene(CubicalScene& s) {
  int k = 0;
  for (;;) {
    while (!IsTerminator(demoScene[k])) s.cellSets[3].Add(demoScene[k++].data());
    CloseGroup(s);
    if (IsTerminator(demoScene[++k])) break;
  }
}

// Coordinates wrap: the neighbour past 32767 is -32768, and back.
Coord Step(Coord c, int delta) {
  return static_cast<Coord>(static_cast<std::uint16_t>(c + delta));
}

bool SamePoint(const Coord* a, const Coord* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// A face is visible unless another cube of the scene, of any group, lies
// behind it; vertices, edges and squares hide nothing. Each pair of
// neighbours is looked up once, from the cube on its negative side: the
// cube found loses its face towards the one looked from, which loses its
// face towards it. Stepping wraps both ways, so this covers every pair.
void ComputeFaceFlags(CubicalScene& s) {
  PointSet<Coord>& cubes = s.cellSets[3];
  const int n = cubes.pointCount;
  delete[] s.faceFlags;
  s.faceFlags = new unsigned char[n];
  const unsigned char allFaces = FACE_POS_X | FACE_NEG_X | FACE_POS_Y | FACE_NEG_Y |
                                 FACE_POS_Z | FACE_NEG_Z;
  for (int i = 0; i < n; ++i) s.faceFlags[i] = allFaces;
  // Files mostly list cubes row by row, so the neighbour of a cube tends to
  // follow the neighbour of the cube before it; that guess is checked by
  // value before the set is searched. A set holds each point once, so a
  // guess that matches is the cube the search would find.
  int lastFound[3] = {-1, -1, -1};
  for (int i = 0; i < n; ++i) {
    const Coord* cube = cubes[i];
    Coord p[3] = {cube[0], cube[1], cube[2]};
    for (int axis = 0; axis < 3; ++axis) {
      p[axis] = Step(p[axis], 1);
      const int guess = lastFound[axis] + 1;
      int k;
      if (guess < n && SamePoint(cubes[guess], p)) {
        k = guess;
      } else {
        k = cubes.Find(p);
      }
      if (k >= 0) {
        s.faceFlags[i] &= static_cast<unsigned char>(~(1 << (2 * axis)));
        s.faceFlags[k] &= static_cast<unsigned char>(~(2 << (2 * axis)));
        lastFound[axis] = k;
      }
      p[axis] = Step(p[axis], -1);
    }
  }
}

// The box over the minimal corners of every stored cell, one unit wider at
// the top; its longest side maps onto -1 to 1.
void ComputeCenterAndScale(CubicalScene& s) {
  Coord lo[3] = {0, 0, 0};
  Coord hi[3] = {0, 0, 0};
  bool first = true;
  for (const auto& set : s.cellSets) {
    if (set.pointCount == 0) continue;
    for (int k = 0; k < 3; ++k) {
      if (first || set.minCorner[k] < lo[k]) lo[k] = set.minCorner[k];
      if (first || set.maxCorner[k] > hi[k]) hi[k] = set.maxCorner[k];
    }
    first = false;
  }
  delete[] s.center;
  s.center = new double[3];
  int extent = 0;
  for (int k = 0; k < 3; ++k) {
    const std::int32_t sum = std::int32_t(lo[k]) + std::int32_t(hi[k]) + 1;
    s.center[k] = static_cast<double>(sum) * 0.5;
    const std::int32_t side = std::int32_t(hi[k]) - std::int32_t(lo[k]) + 1;
    if (side > extent) extent = side;
  }
  const double reciprocal = 1.0 / extent;
  s.drawScale = reciprocal + reciprocal;
}

}  // namespace

void PrepareScene(CubicalScene& s) {
  if (IsEmpty(s)) LoadDemoScene(s);
  ComputeFaceFlags(s);
  ComputeCenterAndScale(s);
}
