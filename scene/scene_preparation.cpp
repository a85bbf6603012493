// Completing the scene once the data files are read: the demo for an empty
// scene, the visible faces of the cubes, and the centre and scale of the view.
#include <cstdint>

#include "scene/cubical_scene.h"
#include "scene/demo_scene.h"
#include "scene/face_flags.h"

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
