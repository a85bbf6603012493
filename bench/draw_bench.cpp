// The cost of drawing a large scene: AppDraw's own work per face, with no
// OpenGL context current (every OpenGL call then lands in the dispatcher's
// empty stubs), and whole frames into llvmpipe on an X server, glFinish
// included. Run it under tests/with_xvfb.sh for the llvmpipe half.
// StubCallsOnly measures the stubs alone; AppDraw's own code is the
// difference between it and AppDrawWithoutContext.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <new>
#include <random>

#include "scene/cubical_scene.h"
#include "viewer/view_state.h"

namespace {

enum SceneKind { kRandomCubes = 0, kBlock = 1 };

int loadedScene = -1;
long visibleFaces = 0;

// Fills the one scene with the named test scene and prepares it, unless it
// holds that scene already.
void LoadScene(int kind) {
  if (loadedScene == kind) return;
  scene.~CubicalScene();
  new (&scene) CubicalScene();
  if (kind == kRandomCubes) {
    // A million cubes scattered so thinly that nearly every face shows.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coordinate(-2000, 2000);
    while (scene.cellSets[3].pointCount < 1000000) {
      const Coord p[3] = {Coord(coordinate(random)), Coord(coordinate(random)),
                          Coord(coordinate(random))};
      scene.cellSets[3].Add(p);
    }
  } else {
    // A solid block of 100 x 100 x 100: only its outer faces show.
    for (Coord x = 0; x < 100; ++x)
      for (Coord y = 0; y < 100; ++y)
        for (Coord z = 0; z < 100; ++z) {
          const Coord p[3] = {x, y, z};
          scene.cellSets[3].Add(p);
        }
  }
  CloseGroup(scene);
  PrepareScene(scene);
  visibleFaces = 0;
  for (int i = 0; i < scene.cellSets[3].pointCount; ++i)
    visibleFaces += __builtin_popcount(scene.faceFlags[i]);
  loadedScene = kind;
}

void SetCounters(benchmark::State& state) {
  state.counters["faces"] = double(visibleFaces);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["per_face"] = benchmark::Counter(double(state.iterations()) * double(visibleFaces),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

Display* display = nullptr;
Window window = 0;
GLXContext context = nullptr;

void AppDrawWithoutContext(benchmark::State& state) {
  if (context != nullptr) glXMakeCurrent(display, None, nullptr);
  LoadScene(int(state.range(0)));
  ResetRotation();
  RotateView(37, 22, 0);
  for (auto _ : state) AppDraw();
  SetCounters(state);
}

// The same number of calls as the visible faces need, one normal and four
// corners each, with nothing computed: what the empty stubs alone cost.
void StubCallsOnly(benchmark::State& state) {
  if (context != nullptr) glXMakeCurrent(display, None, nullptr);
  LoadScene(int(state.range(0)));
  for (auto _ : state) {
    glBegin(GL_QUADS);
    for (long f = 0; f < visibleFaces; ++f) {
      glNormal3f(0, 0, 1);
      for (int v = 0; v < 4; ++v) glVertex3f(float(f), float(v), 0);
    }
    glEnd();
  }
  SetCounters(state);
}

// A 480 x 480 double-buffered window with a depth buffer and the viewer's
// fixed lights and fog, made current once for the whole run.
bool MakeWindow() {
  static int made = 0;
  if (made) return made > 0 && glXMakeCurrent(display, window, context);
  made = -1;
  display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  int wanted[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                      GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 16, None};
  XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), wanted);
  if (visual == nullptr) return false;
  const Window root = RootWindow(display, visual->screen);
  XSetWindowAttributes attributes{};
  attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  attributes.event_mask = StructureNotifyMask;
  window = XCreateWindow(display, root, 0, 0, 480, 480, 0, visual->depth, InputOutput, visual->visual,
                         CWColormap | CWEventMask | CWBorderPixel, &attributes);
  XMapWindow(display, window);
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.window == window) break;
  }
  context = glXCreateContext(display, visual, nullptr, True);
  if (context == nullptr || !glXMakeCurrent(display, window, context)) return false;

  static const GLfloat light0[4][4] = {{0, 0.2f, 0.3f, 1}, {0.3f, 0.3f, 0.5f, 1}, {0.3f, 0.3f, 1, 1}, {0, 1, 1.5f, 0}};
  static const GLfloat light1[4][4] = {{0.3f, 0.1f, 0, 1}, {0.5f, 0.3f, 0.3f, 1}, {1, 0.3f, 0.3f, 1}, {1.5f, 1, 0, 0}};
  static const GLfloat white[4] = {1, 1, 1, 1};
  const GLenum parts[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION};
  glViewport(0, 0, 480, 480);
  glEnable(GL_LIGHTING);
  for (int i = 0; i < 4; ++i) glLightfv(GL_LIGHT0, parts[i], light0[i]);
  glEnable(GL_LIGHT0);
  for (int i = 0; i < 4; ++i) glLightfv(GL_LIGHT1, parts[i], light1[i]);
  glEnable(GL_LIGHT1);
  glLightfv(GL_LIGHT7, GL_AMBIENT, white);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_COLOR_MATERIAL);
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogf(GL_FOG_DENSITY, 0.4f);
  glFogfv(GL_FOG_COLOR, white);
  glEnable(GL_FOG);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  SetProjection(480, 480);
  made = 1;
  return true;
}

void AppDrawIntoLlvmpipe(benchmark::State& state) {
  if (!MakeWindow()) {
    state.SkipWithError("no X display with GLX: run under tests/with_xvfb.sh");
    return;
  }
  LoadScene(int(state.range(0)));
  ResetRotation();
  RotateView(37, 22, 0);
  for (auto _ : state) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, 0.75f);
    glMultMatrixf(rotationMatrix);
    AppDraw();
    glFinish();
  }
  SetCounters(state);
}

// Both halves of one scene run back to back, so each scene is built once.
BENCHMARK(StubCallsOnly)->Arg(kRandomCubes)->Unit(benchmark::kMillisecond);
BENCHMARK(AppDrawWithoutContext)->Arg(kRandomCubes)->Unit(benchmark::kMillisecond);
BENCHMARK(AppDrawIntoLlvmpipe)->Arg(kRandomCubes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StubCallsOnly)->Arg(kBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(AppDrawWithoutContext)->Arg(kBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(AppDrawIntoLlvmpipe)->Arg(kBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
