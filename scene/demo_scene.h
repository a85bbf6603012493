// The demo shown when no data file gives a single cell: 913 cubes in four
// groups, one layer of text each, that spell a usage hint.
#pragma once

#include <array>

#include "pointsets/point_set.h"

// Cube minimal vertices (x, y, z). Each group is a run of cubes followed by
// (0, 0, 0), and a second (0, 0, 0) right after the last group ends the
// table; so the demo has no cube at the origin and no empty group.
constexpr int DEMO_TABLE_LENGTH = 918;
using DemoTable = std::array<std::array<Coord, 3>, DEMO_TABLE_LENGTH>;
extern const DemoTable demoScene;
