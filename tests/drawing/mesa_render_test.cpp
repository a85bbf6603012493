// One cube drawn by AppDraw into a real Mesa context on the test's own X
// server, and the picture read back pixel by pixel.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <vector>

#include "scene/cubical_scene.h"
#include "viewer/canvas_drawing.h"
#include "viewer/view_state.h"

namespace {

constexpr int WINDOW_SIZE = 480;

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class MesaRender : public testing::Test {
 protected:
  void SetUp() override {
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                        GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 16, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    ASSERT_NE(visual, nullptr) << "no double-buffered RGB visual with depth";
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes settings{};
    colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    settings.colormap = colormap;
    settings.event_mask = StructureNotifyMask;
    window = XCreateWindow(display, root, 0, 0, WINDOW_SIZE, WINDOW_SIZE, 0, visual->depth,
                           InputOutput, visual->visual, CWColormap | CWEventMask | CWBorderPixel,
                           &settings);
    XMapWindow(display, window);
    for (XEvent event;;) {
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.window == window) break;
    }
    context = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(glXMakeCurrent(display, window, context));

    glViewport(0, 0, WINDOW_SIZE, WINDOW_SIZE);
    SetFixedCanvasState();
    // One cube; preparing it places its centre at the origin with edge 2.
    const Coord cube[3] = {0, 0, 0};
    scene.cellSets[3].Add(cube);
    CloseGroup(scene);
    PrepareScene(scene);
    glCullFace(GL_BACK);
    ResetRotation();
  }

  void TearDown() override {
    if (display == nullptr) return;
    if (context != nullptr) {
      glXMakeCurrent(display, None, nullptr);
      glXDestroyContext(display, context);
    }
    XDestroyWindow(display, window);
    XFreeColormap(display, colormap);
    XCloseDisplay(display);
  }

  // The back buffer, bottom row first.
  std::vector<unsigned char> ReadPixels() {
    std::vector<unsigned char> pixels(WINDOW_SIZE * WINDOW_SIZE * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WINDOW_SIZE, WINDOW_SIZE, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  static Rgb At(const std::vector<unsigned char>& pixels, int x, int y) {
    const unsigned char* p = &pixels[(y * WINDOW_SIZE + x) * 3];
    return {p[0], p[1], p[2]};
  }

  Display* display = nullptr;
  Colormap colormap = 0;
  Window window = 0;
  GLXContext context = nullptr;
};

// Drawn zoomed out and unrotated, the cube shows only its front face, a
// square of about 184 pixels in the middle of the window.
constexpr double ZOOM_OUT = -1;
const Rgb BACKGROUND = {64, 128, 191};

TEST_F(MesaRender, SolidCubeShowsItsLitFrontFaceOnTheBackground) {
  magnificationExponent = ZOOM_OUT;
  backgroundColor[0] = 0.25f;
  backgroundColor[1] = 0.5f;
  backgroundColor[2] = 0.75f;
  SetProjection(WINDOW_SIZE, WINDOW_SIZE);
  DrawCanvasFrame();
  const std::vector<unsigned char> pixels = ReadPixels();

  // The front face, normal (0, 0, 1), in the first group's colour
  // (0.5, 0.5, 0.9): global ambient 0.2, the ambient of both lights, the
  // diffuse of the light from above (cosine 0.832; the side light grazes
  // it) and a trace of specular give (0.376, 0.376, 0.828); fog at eye
  // distance 1.75 keeps exp(-0.49) = 0.613 of it and mixes in white.
  const Rgb face = {158, 158, 228};
  for (int x : {240, 170, 310}) {
    for (int y : {240, 170, 310}) {
      EXPECT_PRED3(Near, At(pixels, x, y), face, 6) << "at " << x << ", " << y << ": " << At(pixels, x, y);
    }
  }
  for (int x : {0, WINDOW_SIZE - 1}) {
    for (int y : {0, WINDOW_SIZE - 1}) {
      EXPECT_PRED3(Near, At(pixels, x, y), BACKGROUND, 1) << "corner " << x << ", " << y << ": " << At(pixels, x, y);
    }
  }
  // Just outside the face, left and right: background again.
  EXPECT_PRED3(Near, At(pixels, 130, 240), BACKGROUND, 1) << At(pixels, 130, 240);
  EXPECT_PRED3(Near, At(pixels, 350, 240), BACKGROUND, 1) << At(pixels, 350, 240);
}

TEST_F(MesaRender, WireframeCubeShowsOnlyItsOutline) {
  magnificationExponent = ZOOM_OUT;
  backgroundColor[0] = 0.25f;
  backgroundColor[1] = 0.5f;
  backgroundColor[2] = 0.75f;
  wireframe = true;
  SetProjection(WINDOW_SIZE, WINDOW_SIZE);
  DrawCanvasFrame();
  const std::vector<unsigned char> pixels = ReadPixels();

  EXPECT_PRED3(Near, At(pixels, 240, 240), BACKGROUND, 1) << At(pixels, 240, 240);
  // Along the middle row the outline crosses the front and the back face's
  // sides: lit by the white ambient light alone, bluish and bright.
  int outline = 0;
  for (int x = 0; x < WINDOW_SIZE; ++x) {
    const Rgb c = At(pixels, x, 240);
    if (Near(c, BACKGROUND, 1)) continue;
    ++outline;
    EXPECT_GT(c.b, 240) << "at " << x << ": " << c;
    EXPECT_GT(c.r, 140) << "at " << x << ": " << c;
  }
  EXPECT_GE(outline, 4);
  EXPECT_LE(outline, 16);
}

}  // namespace
