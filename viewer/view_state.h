// The view: process-wide settings that the canvas, the menus, the mouse and
// keys, the script and the scene drawing share, and the projection and
// rotation that follow from them.
#pragma once

extern bool wireframe;                // false at start
extern bool perspective;              // true at start
extern bool fog;                      // true at start
extern double magnificationExponent;  // e: the view is scaled by exp(e)
extern float backgroundColor[4];      // red, green, blue, alpha; alpha stays 0
extern float panX, panY;
extern float rotationMatrix[16];      // OpenGL column-major
extern int repaintCount;              // paint events handled so far

// The turn from the unrotated view to the one a run without a script starts
// from: RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0) at magnification 0.
constexpr int INITIAL_VIEW_DX = 37;
constexpr int INITIAL_VIEW_DY = 22;

// Turns given in degrees are measured with this float: one unit in the last
// place below the float nearest to pi, not pi itself.
constexpr float PI_LESS_ONE_ULP = 3.1415925f;

// One pixel of a right drag at the present magnification: exp(-6 - e) in
// single precision. The pan keys move by 15 of them.
float PanStep();

// Projection matrix from the view state; leaves the model-view matrix
// selected and reset. Needs a current OpenGL context.
void SetProjection(int width, int height);

// Turns rotationMatrix about the screen's vertical axis by dx and then its
// horizontal axis by dy: dx, dy times exp(-4 - e) radians, or, when degrees
// is not 0, by that many degrees in the directions of their signs. A turn
// whose radians are not a finite float is left out.
// GvCanvas::RotateView forwards here.
void RotateView(int dx, int dy, float degrees);

// rotationMatrix := the identity.
void ResetRotation();
