// The cost of drawing a large scene: AppDraw's own work per face, with no
// OpenGL context current (every OpenGL call then lands in the dispatcher's
// empty stubs), and whole frames into llvmpipe on an X server, glFinish
// included, in the initial view and in the unrotated view that script runs
// start from. Run it under tests/with_xvfb.sh for the llvmpipe half.
// StubCallsOnly measures the stubs alone; AppDraw's own code is the
// difference between it and AppDrawWithoutContext.
//
//   draw_bench --write-scenes FOLDER   writes the scenes as data files
//   (block.txt, random.txt, sphere.txt) for whole batch runs, and ends.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "bench/bench_scenes.h"
#include "scene/cubical_scene.h"
#include "viewer/canvas_drawing.h"
#include "viewer/view_state.h"

namespace {

enum SceneKind { RANDOM_CUBES = 0, BLOCK = 1, SPHERE_SHELL = 2 };
enum ViewKind { UNROTATED = 0, INITIAL_VIEW = 1 };

const bench::CubeList& Cubes(int kind) {
  switch (kind) {
    case RANDOM_CUBES:
      return bench::RandomCubes();  // scattered so thinly that nearly every face shows
    case BLOCK:
      return bench::BlockCubes();  // only the outer faces show
    default:
      return bench::SphereShellCubes();  // both sides of the shell show
  }
}

int loadedScene = -1;
long visibleFaces = 0;

// Fills the one scene with the named test scene and prepares it, unless it
// holds that scene already.
void LoadScene(int kind) {
  if (loadedScene == kind) return;
  scene.~CubicalScene();
  new (&scene) CubicalScene();
  for (const bench::Cube& c : Cubes(kind)) {
    const Coord p[3] = {Coord(c[0]), Coord(c[1]), Coord(c[2])};
    scene.cellSets[3].Add(p);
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
  RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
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

// A 480 x 480 double-buffered window with a depth buffer and the canvas's
// own fixed state, made current once for the whole run.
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

  glViewport(0, 0, 480, 480);
  SetFixedCanvasState();
  glCullFace(GL_BACK);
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
  if (state.range(1) == INITIAL_VIEW) RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
  for (auto _ : state) DrawCanvasFrame();
  SetCounters(state);
}

// Every benchmark of one scene runs back to back, so each scene is built
// once. The frames are named by scene and view, for example
// AppDrawIntoLlvmpipe/scene:1/view:0 (the block, unrotated).
void RegisterScene(int kind) {
  benchmark::RegisterBenchmark("StubCallsOnly", StubCallsOnly)
      ->ArgName("scene")->Arg(kind)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AppDrawWithoutContext", AppDrawWithoutContext)
      ->ArgName("scene")->Arg(kind)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("AppDrawIntoLlvmpipe", AppDrawIntoLlvmpipe)
      ->ArgNames({"scene", "view"})
      ->Args({kind, INITIAL_VIEW})
      ->Args({kind, UNROTATED})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// The data files of the batch runs: the same cubes, in the same order.
int WriteScenes(const std::string& folder) {
  const struct {
    const char* name;
    int kind;
  } files[] = {{"block.txt", BLOCK}, {"random.txt", RANDOM_CUBES}, {"sphere.txt", SPHERE_SHELL}};
  for (const auto& file : files) {
    if (bench::WriteCellFile(folder + "/" + file.name, Cubes(file.kind)) <= 0) {
      std::fprintf(stderr, "draw_bench: cannot write %s/%s\n", folder.c_str(), file.name);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-scenes") == 0) return WriteScenes(argv[2]);
  RegisterScene(RANDOM_CUBES);
  RegisterScene(BLOCK);
  RegisterScene(SPHERE_SHELL);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
