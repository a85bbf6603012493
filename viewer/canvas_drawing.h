// What the canvas does in OpenGL, without the window: the fixed state set
// once at start-up and the drawing of one frame. Tests render with these
// into a context of their own, so they see exactly the canvas's picture.
#pragma once

// Lighting, the three lights, depth test, colour material and the fog
// parameters, set once in a new context. The model-view matrix must still
// be the identity, so the lights stay fixed relative to the viewer.
void SetFixedCanvasState();

// One frame into the current buffer, up to but not including the swap:
// clear to the background, model-view from the rotation, the options of
// the view state, the scene, glFinish.
void DrawCanvasFrame();

// Frames that DrawCanvasFrame has drawn since the program started: how
// often the whole scene was drawn.
extern long canvasFramesDrawn;
