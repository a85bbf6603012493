// The colours of the scene's groups; AppDraw itself is declared with the
// other application hooks in scene/cubical_scene.h.
#pragma once

// Group g is drawn in groupColors[g % 6]: red, green, blue, alpha.
extern const float groupColors[6][4];
