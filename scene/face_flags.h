// The visible faces of every cube of a scene.
#pragma once

#include "scene/cubical_scene.h"

// Allocates the scene's faceFlags and sets, for every cube, the bit of each
// face that no other cube covers. Coordinates wrap: the neighbour of
// x = 32767 is x = -32768.
void ComputeFaceFlags(CubicalScene& scene);
