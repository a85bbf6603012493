// The real frame and canvas in process: the menu table, the status line, the
// client size, start-up with and without a script, painting, size changes,
// the zoom and pan step, and the ways the program ends.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "scene/cubical_scene.h"
#include "tests/rotation_model.h"
#include "tests/test_files.h"
#include "tests/viewer/gui_test.h"
#include "viewer/canvas_drawing.h"
#include "viewer/gv_app.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

namespace {

// The initial view: 0.67768 radians about the vertical axis, then 0.40294
// radians about the horizontal one.
const Matrix INITIAL_VIEW_MATRIX = {0.7790303f, 0.2458591f,  -0.5767713f, 0,
                                   0,          0.9199106f,  0.3921283f,  0,
                                   0.6269863f, -0.3054798f, 0.7166381f,  0,
                                   0,          0,           0,           1};

void ExpectMatrixNear(const Matrix& actual, const Matrix& expected) {
  ASSERT_EQ(actual.size(), 16u);
  for (int k = 0; k < 16; ++k)
    EXPECT_NEAR(actual[k], expected[k], 2e-6 * std::max(1.0f, std::fabs(expected[k])))
        << "element " << k;
}

Matrix GlMatrix(GLenum which) {
  mainCanvas->SetCurrent(*mainCanvas->context);
  Matrix m(16);
  glGetFloatv(which, m.data());
  return m;
}

// A perspective projection with near 2 and far 6, followed by the shift of
// -4.75 along z: sx and sy scale x and y, ax and by are the pan's share.
Matrix Perspective(float sx, float sy, float ax, float by) {
  return {sx, 0, 0, 0, 0, sy, 0, 0, ax, by, -2, -1, -4.75f * ax, -4.75f * by, 3.5f, 4.75f};
}

// e = 0, no pan, a square canvas: 2 / exp(-0.45) on both axes.
const Matrix SQUARE_PROJECTION = Perspective(3.136624f, 3.136624f, 0, 0);

std::vector<int> Viewport() {
  mainCanvas->SetCurrent(*mainCanvas->context);
  std::vector<int> v(4);
  glGetIntegerv(GL_VIEWPORT, v.data());
  return v;
}

// Asks for a repaint and lets it happen; returns the paints handled.
int RepaintNow() {
  const int before = repaintCount;
  mainCanvas->Refresh(true, nullptr);
  PumpEvents();
  return repaintCount - before;
}

class Started : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartViewer({"cubescope"}));
    ASSERT_NE(mainCanvas, nullptr);
    PumpEvents();
  }
};

// ---------------------------------------------------------------- menus

struct MenuItemRow {
  int id;  // wxID_SEPARATOR for a separator
  const char* label;
  const char* help;
  wxItemKind kind;
  bool checked;
};

void ExpectMenu(int index, const char* title, const std::vector<MenuItemRow>& rows) {
  wxMenuBar* bar = mainFrame->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetMenuLabel(index), title);
  wxMenu* menu = bar->GetMenu(index);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetMenuItemCount(), rows.size()) << title;
  for (size_t i = 0; i < rows.size(); ++i) {
    const wxMenuItem* item = menu->FindItemByPosition(i);
    const MenuItemRow& row = rows[i];
    SCOPED_TRACE(std::string(title) + " item " + std::to_string(i));
    if (row.id == wxID_SEPARATOR) {
      EXPECT_TRUE(item->IsSeparator());
      continue;
    }
    EXPECT_EQ(item->GetId(), row.id);
    EXPECT_EQ(item->GetItemLabel(), row.label);
    EXPECT_EQ(item->GetHelp(), row.help);
    EXPECT_EQ(item->GetKind(), row.kind);
    if (row.kind == wxITEM_CHECK) {
      EXPECT_EQ(item->IsChecked(), row.checked);
    }
  }
}

const MenuItemRow SEPARATOR = {wxID_SEPARATOR, "", "", wxITEM_SEPARATOR, false};

TEST_F(Started, MenuTableAndCheckStatesAtStart) {
  ASSERT_EQ(mainFrame->GetMenuBar()->GetMenuCount(), 4u);
  ExpectMenu(0, "&File",
             {{ID_SAVE_BMP, "Save &BMP", "Save the image to a BMP file", wxITEM_NORMAL, false},
              {ID_SAVE_PNG, "Save &PNG", "Save the image to a PNG file", wxITEM_NORMAL, false},
              SEPARATOR,
              {ID_EXIT, "E&xit", "Exit the program", wxITEM_NORMAL, false}});
  ExpectMenu(1, "&Options",
             {{ID_WIREFRAME, "&Wireframe", "Show the scene as wireframe", wxITEM_CHECK, false},
              {ID_FOG, "&Fog", "Add the fog effect to the scene", wxITEM_CHECK, true},
              {ID_PERSPECTIVE, "&Perspective", "Use perspective in the scene", wxITEM_CHECK, true},
              SEPARATOR,
              {ID_BACKGROUND, "&Background", "Change background color", wxITEM_NORMAL, false}});
  ExpectMenu(2, "&Info",
             {{ID_INFO_MAGNIFICATION, "&Magnification", "Show the scaling exponent", wxITEM_CHECK,
               false},
              {ID_INFO_KEYS, "&Keys", "Show the keys pressed", wxITEM_CHECK, false},
              {ID_INFO_MOUSE, "&Mouse", "Show the mouse position and status", wxITEM_CHECK, false},
              {ID_INFO_REFRESH, "&Refresh", "Show the screen refresh counter", wxITEM_CHECK,
               false}});
}

// The option items show the view settings as they are when the frame is
// built, not fixed defaults.
TEST(Window, OptionChecksFollowTheViewSettingsAtConstruction) {
  wireframe = true;
  fog = false;
  perspective = false;
  ASSERT_TRUE(StartViewer({"cubescope"}));
  wxMenuBar* bar = mainFrame->GetMenuBar();
  EXPECT_TRUE(bar->IsChecked(ID_WIREFRAME));
  EXPECT_FALSE(bar->IsChecked(ID_FOG));
  EXPECT_FALSE(bar->IsChecked(ID_PERSPECTIVE));
}

struct HelpCase {
  const char* name;
  const char* text;
  bool specificItem;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

class HelpMenu : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpMenu, SpecificItemOnlyForANonEmptyText) {
  specificHelpText = GetParam().text;
  ASSERT_TRUE(StartViewer({"cubescope"}));
  std::vector<MenuItemRow> rows = {
      {ID_HELP_GENERAL, "&General...", "Show general help information", wxITEM_NORMAL, false}};
  if (GetParam().specificItem)
    rows.push_back(
        {ID_HELP_SPECIFIC, "&Specific...", "Show specific help information", wxITEM_NORMAL, false});
  rows.push_back(SEPARATOR);
  rows.push_back({ID_ABOUT, "&About...", "About the program", wxITEM_NORMAL, false});
  ExpectMenu(3, "&Help", rows);
}

INSTANTIATE_TEST_SUITE_P(Texts, HelpMenu,
                         ::testing::Values(HelpCase{"Null", nullptr, false},
                                           HelpCase{"Empty", "", false},
                                           HelpCase{"OneCharacter", "x", true},
                                           HelpCase{"SceneText", "Keys and mouse.", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------- start-up and size

TEST_F(Started, StatusLineAndShowFlagsAtStart) {
  EXPECT_EQ(Status(), "This program uses wxWidgets and OpenGL.");
  EXPECT_EQ(mainFrame->GetStatusBar()->GetFieldsCount(), 1);
  EXPECT_FALSE(mainFrame->showMagnification);
  EXPECT_FALSE(mainFrame->showKeys);
  EXPECT_FALSE(mainFrame->showMouse);
  EXPECT_FALSE(mainFrame->showRefresh);
  EXPECT_EQ(mainFrame->GetTitle(), "OpenGL in wxWidgets");
  EXPECT_EQ(mainFrame->GetName(), "frame");
  EXPECT_EQ(mainCanvas->GetName(), "Gv Canvas");
  EXPECT_EQ(mainCanvas->GetParent(), mainFrame);
  EXPECT_EQ(mainCanvas->parentFrame, mainFrame);
  EXPECT_EQ(wxTheApp->GetTopWindow(), mainFrame);
}

TEST_F(Started, CanvasFillsA480By480ClientArea) {
  EXPECT_EQ(mainFrame->GetClientSize(), wxSize(480, 480));
  EXPECT_EQ(mainCanvas->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(mainCanvas->GetClientSize(), wxSize(480, 480));
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 480, 480}));
  // The menu bar lies above the canvas and the status bar below it.
  const wxRect canvas = mainCanvas->GetScreenRect();
  EXPECT_LE(mainFrame->GetMenuBar()->GetScreenRect().GetBottom(), canvas.GetTop());
  EXPECT_GE(mainFrame->GetStatusBar()->GetScreenRect().GetTop(), canvas.GetBottom());
}

TEST_F(Started, PixelFormatHasDoubleBufferingAndDepth) {
  mainCanvas->SetCurrent(*mainCanvas->context);
  GLboolean doubleBuffered = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  GLint depthBits = 0, redBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_RED_BITS, &redBits);
  EXPECT_TRUE(doubleBuffered);
  EXPECT_GE(depthBits, 16);
  EXPECT_GE(redBits, 5);
}

TEST_F(Started, FixedOpenGLStateAfterStartUp) {
  mainCanvas->SetCurrent(*mainCanvas->context);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  GLint fogMode = 0;
  glGetIntegerv(GL_FOG_MODE, &fogMode);
  EXPECT_EQ(fogMode, GL_EXP2);
  GLfloat density = 0;
  glGetFloatv(GL_FOG_DENSITY, &density);
  EXPECT_FLOAT_EQ(density, 0.4f);
  struct LightRow {
    GLenum light, what;
    std::vector<float> value;
  };
  // Light positions are kept in eye coordinates; they were given under an
  // identity model-view matrix, so they read back as written.
  const LightRow rows[] = {
      {GL_LIGHT0, GL_AMBIENT, {0, 0.2f, 0.3f, 1}},   {GL_LIGHT0, GL_DIFFUSE, {0.3f, 0.3f, 0.5f, 1}},
      {GL_LIGHT0, GL_SPECULAR, {0.3f, 0.3f, 1, 1}},  {GL_LIGHT0, GL_POSITION, {0, 1, 1.5f, 0}},
      {GL_LIGHT1, GL_AMBIENT, {0.3f, 0.1f, 0, 1}},   {GL_LIGHT1, GL_DIFFUSE, {0.5f, 0.3f, 0.3f, 1}},
      {GL_LIGHT1, GL_SPECULAR, {1, 0.3f, 0.3f, 1}},  {GL_LIGHT1, GL_POSITION, {1.5f, 1, 0, 0}},
      {GL_LIGHT7, GL_AMBIENT, {1, 1, 1, 1}},         {GL_LIGHT7, GL_DIFFUSE, {0, 0, 0, 1}},
      {GL_LIGHT7, GL_SPECULAR, {0, 0, 0, 1}},
  };
  for (const LightRow& row : rows) {
    std::vector<float> v(4);
    glGetLightfv(row.light, row.what, v.data());
    for (int k = 0; k < 4; ++k)
      EXPECT_FLOAT_EQ(v[k], row.value[k]) << "light " << row.light - GL_LIGHT0 << " " << row.what;
  }
}

TEST_F(Started, WithoutAScriptTheInitialViewIsApplied) {
  EXPECT_EQ(mainCanvas->scriptName, "");
  ExpectMatrixNear(CurrentRotation(), INITIAL_VIEW_MATRIX);
  ExpectMatrixNear(GlMatrix(GL_PROJECTION_MATRIX), SQUARE_PROJECTION);
}

TEST(Window, ArgumentsAfterTheScriptOptionReachTheScene) {
  const ScratchFolder folder("window");
  const std::string data = WriteBytes("two.txt", "(0,0,0) (1,0,0)\n");
  const std::string upper = WriteBytes("--SCRIPT", "(5,5,5)\n");
  const std::string script = WriteBytes("empty.script", "; nothing to do\n");
  ASSERT_TRUE(StartViewer({"cubescope", "--script", script, data, "--SCRIPT"}));
  EXPECT_EQ(mainCanvas->scriptName, script);
  // A script starts from the unrotated view.
  EXPECT_EQ(CurrentRotation(), IDENTITY);
  // Both data files were read: a differently written option is a file.
  EXPECT_EQ(scene.cellSets[3].pointCount, 3);
  EXPECT_EQ(scene.groupEnds[3], (std::vector<int>{2, 3}));
  EXPECT_TRUE(ViewerStillRunning());
}

TEST(Window, StartUpScriptThatQuitsEndsAtTheFirstIdleTime) {
  const ScratchFolder folder("window");
  // An attached "=" belongs to the name.
  const std::string script = WriteBytes("=quit.script", "quit\n");
  ASSERT_TRUE(StartViewer({"cubescope", "--script=quit.script"}));
  EXPECT_EQ(mainCanvas->scriptName, script);
  EXPECT_EQ(CurrentRotation(), IDENTITY);
  // The script ran inside start-up: the frame is only marked for deletion.
  EXPECT_TRUE(FrameDestroyPending());
  PumpEvents();
  EXPECT_FALSE(ViewerStillRunning());
}

// ------------------------------------------------------------- painting

TEST_F(Started, EveryPaintEventIsCountedButReportedOnlyWhenAsked) {
  const int start = repaintCount;
  // Those held back while start-up realised the window count too.
  EXPECT_TRUE(mainCanvas->paintHeldBack);
  EXPECT_EQ(start, CanvasPaintEvents());
  EXPECT_GE(start, 2);
  EXPECT_EQ(RepaintNow(), 1);
  EXPECT_EQ(Status(), "This program uses wxWidgets and OpenGL.");

  mainFrame->showRefresh = true;
  EXPECT_EQ(RepaintNow(), 1);
  EXPECT_EQ(Status(), wxString::Format("Repaint window: %d", start + 2));

  // Drawing directly, as the script does, is not a paint event.
  mainCanvas->Render();
  PumpEvents();
  EXPECT_EQ(repaintCount, start + 2);
}

// Paints that came before the scene was ready are counted but not drawn;
// every later one is drawn.
TEST(Window, StartUpDrawsOnlyOnceTheSceneIsReady) {
  ASSERT_TRUE(StartViewer({"cubescope"}));
  const int heldBack = CanvasPaintEvents();
  EXPECT_GE(heldBack, 1);
  EXPECT_EQ(canvasFramesDrawn, 0);
  PumpEvents();
  EXPECT_EQ(repaintCount, CanvasPaintEvents());
  EXPECT_EQ(canvasFramesDrawn, repaintCount - heldBack);
  EXPECT_GE(canvasFramesDrawn, 1);
  EXPECT_GT(CanvasOnScreen().CountOtherThan(0x000000), 5000);
}

TEST_F(Started, PaintShowsTheSceneOnScreen) {
  backgroundColor[0] = 0.0f;
  backgroundColor[1] = 0.0f;
  backgroundColor[2] = 1.0f;
  RepaintNow();
  const Picture shown = CanvasOnScreen();
  ASSERT_EQ(shown.width, 480);
  ASSERT_EQ(shown.height, 480);
  // The corners are background; the demo's cubes cover a good part of the rest.
  EXPECT_EQ(shown.At(0, 0), 0x0000ffu);
  EXPECT_EQ(shown.At(479, 479), 0x0000ffu);
  EXPECT_GT(shown.CountOtherThan(0x0000ff), 5000);
  EXPECT_GT(shown.DistinctColours(), 20);
}

TEST_F(Started, DrawFrameLeavesThePictureInTheBackBuffer) {
  const Picture drawn = RenderCanvas();
  ASSERT_EQ(drawn.width, 480);
  EXPECT_GT(drawn.CountOtherThan(0x000000), 5000);
  // Drawing twice gives the same picture: nothing accumulates between frames.
  EXPECT_EQ(RenderCanvas().rgb, drawn.rgb);
}

TEST_F(Started, EraseEventIsHandledAndDoesNothing) {
  wxEraseEvent erase(mainCanvas->GetId());
  erase.SetEventObject(mainCanvas);
  const int before = repaintCount;
  EXPECT_TRUE(mainCanvas->GetEventHandler()->ProcessEvent(erase));
  PumpEvents();
  EXPECT_EQ(repaintCount, before);
}

// ---------------------------------------------------------- size changes

TEST_F(Started, SizeEventRenewsTheProjectionAndRequestsOneRepaint) {
  mainFrame->showMagnification = true;
  mainCanvas->SetCurrent(*mainCanvas->context);
  glViewport(0, 0, 7, 7);
  const int before = repaintCount;
  wxSizeEvent size(mainCanvas->GetSize(), mainCanvas->GetId());
  size.SetEventObject(mainCanvas);
  EXPECT_TRUE(mainCanvas->GetEventHandler()->ProcessEvent(size));
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 480, 480}));
  EXPECT_EQ(Status(), "Magnification exponent = 0.00.");
  PumpEvents();
  EXPECT_EQ(repaintCount - before, 1);
}

struct ResizeCase {
  int width, height;
  float scaleX, scaleY;  // of the projection
};

void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, FrameResizeResizesCanvasViewportAndProjection) {
  ASSERT_TRUE(StartViewer({"cubescope"}));
  PumpEvents();
  const ResizeCase c = GetParam();
  mainFrame->SetClientSize(c.width, c.height);
  PumpEvents();
  EXPECT_EQ(mainFrame->GetClientSize(), wxSize(c.width, c.height));
  EXPECT_EQ(mainCanvas->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(mainCanvas->GetClientSize(), wxSize(c.width, c.height));
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, c.width, c.height}));
  // The shorter side sees the same extent at every size.
  ExpectMatrixNear(GlMatrix(GL_PROJECTION_MATRIX), Perspective(c.scaleX, c.scaleY, 0, 0));
  const Picture shown = CanvasOnScreen();
  EXPECT_EQ(shown.width, c.width);
  EXPECT_GT(shown.CountOtherThan(0x000000), 500);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resize,
                         ::testing::Values(ResizeCase{640, 400, 1.960390f, 3.136624f},
                                           ResizeCase{300, 520, 3.136624f, 1.809591f},
                                           ResizeCase{200, 200, 3.136624f, 3.136624f}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// A screen scaled by 2: the canvas measures 480 x 480 in window pixels and
// 960 x 960 in device pixels, and the picture fills all of them.
TEST(Window, OnAScaledScreenTheViewportCoversEveryDevicePixel) {
  setenv("GDK_SCALE", "2", 1);
  ASSERT_TRUE(StartViewer({"cubescope"}));
  PumpEvents();
  ASSERT_EQ(mainCanvas->GetContentScaleFactor(), 2.0);
  EXPECT_EQ(mainCanvas->GetClientSize(), wxSize(480, 480));
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 960, 960}));
  ExpectMatrixNear(GlMatrix(GL_PROJECTION_MATRIX), SQUARE_PROJECTION);

  // The demo's text runs across the middle: every half of the picture
  // holds some of it.
  const Picture drawn = RenderCanvas();
  ASSERT_EQ(drawn.width, 960);
  int left = 0, right = 0, top = 0, bottom = 0;
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < drawn.width; ++x) {
      if (drawn.At(x, y) == 0x000000) continue;
      (x < 480 ? left : right)++;
      (y < 480 ? top : bottom)++;
    }
  EXPECT_GT(left, 5000);
  EXPECT_GT(right, 5000);
  EXPECT_GT(top, 5000);
  EXPECT_GT(bottom, 5000);

  // A resize keeps to device pixels as well.
  mainFrame->SetClientSize(300, 200);
  PumpEvents();
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 600, 400}));
  unsetenv("GDK_SCALE");
}

// -------------------------------------------------------- zoom and pan

struct MoveCase {
  const char* name;
  double startExponent;
  int dz, dx, dy;
  double exponent;
  float panX, panY;
  float scale, panShareX, panShareY;  // of the projection
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MoveView : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveView, ChangesMagnificationAndPanThenRenewsTheProjection) {
  ASSERT_TRUE(StartViewer({"cubescope"}));
  PumpEvents();
  const MoveCase c = GetParam();
  magnificationExponent = c.startExponent;
  mainFrame->showMagnification = true;
  mainCanvas->SetCurrent(*mainCanvas->context);
  glViewport(0, 0, 7, 7);
  const int before = repaintCount;

  mainCanvas->MoveView(c.dz, c.dx, c.dy);

  EXPECT_NEAR(magnificationExponent, c.exponent, 1e-12);
  EXPECT_NEAR(panX, c.panX, 1e-7);
  EXPECT_NEAR(panY, c.panY, 1e-7);
  EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 480, 480}));
  ExpectMatrixNear(GlMatrix(GL_PROJECTION_MATRIX),
                   Perspective(c.scale, c.scale, c.panShareX, c.panShareY));
  EXPECT_EQ(Status(), wxString::Format("Magnification exponent = %.2f.", c.exponent));
  PumpEvents();
  EXPECT_EQ(repaintCount, before);  // no repaint request
}

const float PAN_STEP_AT_E0 = static_cast<float>(std::exp(-6.0));
const float PAN_STEP_AT_E1 = static_cast<float>(std::exp(-7.0));

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveView,
    ::testing::Values(
        MoveCase{"Nothing", 0, 0, 0, 0, 0, 0, 0, 3.136624f, 0, 0},
        MoveCase{"ZoomInByOne", 0, 100, 0, 0, 1, 0, 0, 8.526230f, 0, 0},
        MoveCase{"ZoomOutFromOne", 1, -50, 0, 0, 0.5, 0, 0, 5.171420f, 0, 0},
        MoveCase{"PanRight", 0, 0, 1, 0, 0, PAN_STEP_AT_E0, 0, 3.136624f, -0.003887457f, 0},
        MoveCase{"PanDownLowersY", 0, 0, 0, 3, 0, 0, -3 * PAN_STEP_AT_E0, 3.136624f, 0, 0.01166237f},
        // The pan step uses the magnification after the zoom.
        MoveCase{"ZoomThenPan", 0, 100, -2, 1, 1, -2 * PAN_STEP_AT_E1, -PAN_STEP_AT_E1, 8.526230f, 0.007774915f,
                 0.003887457f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Started, MoveViewWritesNoStatusWhenMagnificationIsOff) {
  mainFrame->SetStatusText("before", 0);
  mainCanvas->MoveView(100, 0, 0);
  EXPECT_EQ(Status(), "before");
  EXPECT_DOUBLE_EQ(magnificationExponent, 1.0);
}

TEST_F(Started, RotateViewOfTheCanvasTurnsTheSharedRotation) {
  ResetRotation();
  mainCanvas->RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
  ExpectMatrixNear(CurrentRotation(), INITIAL_VIEW_MATRIX);
}

// -------------------------------------------------------------- exits

// Once the close is accepted the frame only waits for its deletion: a paint
// that still comes is handled but draws nothing.
void ExpectPaintsDrawNothing() {
  const long drawn = canvasFramesDrawn;
  const int paints = CanvasPaintEvents();
  mainCanvas->Refresh(true, nullptr);
  mainCanvas->Update();
  EXPECT_GT(CanvasPaintEvents(), paints);
  EXPECT_EQ(canvasFramesDrawn, drawn);
}

TEST_F(Started, ExitMenuSendsOneCloseEventAndEndsTheFrame) {
  int closes = 0;
  mainFrame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++closes;
    event.Skip();
  });
  EXPECT_TRUE(SendMenuCommand(ID_EXIT));
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(FrameDestroyPending());
  ExpectPaintsDrawNothing();
  PumpEvents();
  EXPECT_FALSE(ViewerStillRunning());
}

TEST_F(Started, AnUnforcedCloseIsNotVetoed) {
  EXPECT_TRUE(mainFrame->Close(false));
  EXPECT_TRUE(FrameDestroyPending());
  ExpectPaintsDrawNothing();
  PumpEvents();
  EXPECT_FALSE(ViewerStillRunning());
}

TEST_F(Started, EscapeDestroysTheFrameWithoutDrawingAgain) {
  int closes = 0;
  mainFrame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++closes;
    event.Skip();
  });
  wxKeyEvent escape(wxEVT_CHAR);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(mainCanvas);
  mainCanvas->GetEventHandler()->ProcessEvent(escape);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(FrameDestroyPending());
  ExpectPaintsDrawNothing();
  PumpEvents();
  EXPECT_FALSE(ViewerStillRunning());
}

// The whole toolkit entry, as the program runs it: an exception that escapes
// start-up ends the run with -1 and says nothing.
TEST(Window, ExceptionEscapingStartUpEndsWithMinusOneAndNoMessage) {
  const ScratchFolder folder("window");
  const std::string data = WriteBytes("one.txt", "(0,0,0)\n");
  // A cube set without a dimension refuses every cube.
  scene.cellSets[3].dimension = 0;
  std::string program = "cubescope", file = data;
  char* argv[] = {&program[0], &file[0], nullptr};
  int argc = 2;
  wxApp::SetInstance(new GvApp);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = wxEntry(argc, argv);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, -1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  scene.cellSets[3].dimension = 3;
}

}  // namespace
