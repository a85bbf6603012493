// Mouse and keyboard navigation on the real canvas: synthetic mouse and key
// events go through the canvas's and the frame's event tables.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/wx.h>

#include "tests/rotation_model.h"
#include "tests/test_files.h"
#include "tests/viewer/gui_test.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

namespace {

void ExpectMatrix(const Matrix& expected, const std::string& what) {
  for (int k = 0; k < 16; ++k)
    EXPECT_NEAR(rotationMatrix[k], expected[k], 2e-6) << what << ", element " << k;
}

const float DRAG_STEP = std::exp(-4.0f);  // radians per pixel at e = 0
const float PAN_STEP = std::exp(-6.0f);   // pan per pixel at e = 0

struct Buttons {
  bool left, right, middle;
};
const Buttons NO_BUTTON{false, false, false};
const Buttons LEFT_BUTTON{true, false, false};
const Buttons RIGHT_BUTTON{false, true, false};
const Buttons MIDDLE_BUTTON{false, false, true};

// Sends one mouse event through the canvas's event table, lets the toolkit
// paint, and returns how many paint events that took.
int Mouse(int x, int y, Buttons b, wxEventType type = wxEVT_MOTION) {
  wxMouseEvent event(type);
  event.SetEventObject(mainCanvas);
  event.m_x = x;
  event.m_y = y;
  event.m_leftDown = b.left;
  event.m_rightDown = b.right;
  event.m_middleDown = b.middle;
  const int before = repaintCount;
  mainCanvas->GetEventHandler()->ProcessEvent(event);
  PumpEvents();
  return repaintCount - before;
}

wxKeyEvent KeyEvent(int code) {
  wxKeyEvent event(wxEVT_CHAR);
  event.SetEventObject(mainCanvas);
  event.m_keyCode = code;
  return event;
}

// Sends one key through the canvas's event table; reports whether the
// canvas passed it on and how many paints followed.
struct KeyResult {
  bool skipped;
  int paints;
};
KeyResult Key(int code) {
  wxKeyEvent event = KeyEvent(code);
  const int before = repaintCount;
  const bool handled = mainCanvas->GetEventHandler()->ProcessEvent(event);
  PumpEvents();
  return {!handled, repaintCount - before};
}

void ResetView() {
  ResetRotation();
  panX = panY = 0.0f;
  magnificationExponent = 0.0;
}

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    StartViewer({});
    ASSERT_NE(mainCanvas, nullptr);
    PumpEvents();
    Mouse(0, 0, NO_BUTTON);  // disarm every button at a known position
    ResetView();
  }
};

// A sequence of mouse events and what the last of them must have done.
struct Drag {
  const char* name;
  std::vector<std::pair<std::pair<int, int>, Buttons>> events;
  float turnX, turnY;            // expected rotation, in drag pixels
  float panPixelsX, panPixelsY;  // expected pan, in drag pixels (y down)
  double exponent;
  bool repaintAtEnd;
};

TEST_F(Navigation, DragsMoveOnlyFromAnArmedButton) {
  const std::vector<Drag> drags = {
      {"a press far away only arms", {{{300, 200}, LEFT_BUTTON}}, 0, 0, 0, 0, 0, false},
      {"the first motion counts from the press",
       {{{300, 200}, LEFT_BUTTON}, {{305, 197}, LEFT_BUTTON}}, 5, -3, 0, 0, 0, true},
      {"no movement, no repaint",
       {{{300, 200}, LEFT_BUTTON}, {{305, 197}, LEFT_BUTTON}, {{305, 197}, LEFT_BUTTON}}, 5, -3, 0, 0, 0, false},
      {"a release disarms, the next press arms again",
       {{{10, 10}, LEFT_BUTTON}, {{20, 10}, NO_BUTTON}, {{60, 90}, LEFT_BUTTON}}, 0, 0, 0, 0, 0, false},
      {"re-armed drag counts from the new press",
       {{{10, 10}, LEFT_BUTTON}, {{20, 10}, NO_BUTTON}, {{60, 90}, LEFT_BUTTON}, {{62, 90}, LEFT_BUTTON}},
       2, 0, 0, 0, 0, true},
      {"right drag pans", {{{50, 50}, RIGHT_BUTTON}, {{54, 47}, RIGHT_BUTTON}}, 0, 0, 4, -3, 0, true},
      {"left and right together turn and pan in one event",
       {{{50, 50}, {true, true, false}}, {{54, 47}, {true, true, false}}}, 4, -3, 4, -3, 0, true},
      {"a horizontal middle drag changes nothing",
       {{{50, 50}, MIDDLE_BUTTON}, {{90, 50}, MIDDLE_BUTTON}}, 0, 0, 0, 0, 0, false},
      {"the horizontal middle drag still records the position",
       {{{50, 50}, MIDDLE_BUTTON}, {{90, 50}, MIDDLE_BUTTON}, {{0, 40}, MIDDLE_BUTTON}}, 0, 0, 0, 0, 0.1, true},
      {"moving down zooms out", {{{50, 50}, MIDDLE_BUTTON}, {{50, 57}, MIDDLE_BUTTON}}, 0, 0, 0, 0, -0.07, true},
      {"a motion without buttons does nothing",
       {{{50, 50}, NO_BUTTON}, {{80, 90}, NO_BUTTON}}, 0, 0, 0, 0, 0, false},
  };
  for (const Drag& drag : drags) {
    Mouse(0, 0, NO_BUTTON);
    ResetView();
    int paints = 0;
    for (const auto& e : drag.events) paints = Mouse(e.first.first, e.first.second, e.second);
    ExpectMatrix(Turned(IDENTITY, drag.turnX * DRAG_STEP, drag.turnY * DRAG_STEP), drag.name);
    EXPECT_NEAR(panX, drag.panPixelsX * PAN_STEP, 1e-7) << drag.name;
    EXPECT_NEAR(panY, -drag.panPixelsY * PAN_STEP, 1e-7) << drag.name;
    EXPECT_NEAR(magnificationExponent, drag.exponent, 1e-12) << drag.name;
    EXPECT_EQ(paints > 0, drag.repaintAtEnd) << drag.name;
  }
}

// Every kind of mouse event acts through the position and buttons it carries.
TEST_F(Navigation, EveryMouseEventTypeCarriesPositionAndButtons) {
  const wxEventType types[] = {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP,     wxEVT_MIDDLE_DOWN,
                               wxEVT_RIGHT_UP,  wxEVT_LEFT_DCLICK, wxEVT_ENTER_WINDOW,
                               wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL};
  for (wxEventType type : types) {
    Mouse(0, 0, NO_BUTTON);
    ResetView();
    Mouse(10, 10, LEFT_BUTTON, type);
    Mouse(13, 10, LEFT_BUTTON, type);
    ExpectMatrix(Turned(IDENTITY, 3 * DRAG_STEP, 0), "event type " + std::to_string(type));
  }
}

// The zoom of an event takes effect from the next event: rotation and pan in
// the same event use the exponent the event found.
TEST_F(Navigation, ZoomActsFromTheNextEvent) {
  const Buttons all{true, true, true};
  Mouse(10, 10, all);
  Mouse(10, 0, all);  // up by 10: e becomes 0.1
  Matrix expected = Turned(IDENTITY, 0, -10 * DRAG_STEP);
  ExpectMatrix(expected, "first drag");
  EXPECT_NEAR(panY, 10 * PAN_STEP, 1e-7);
  EXPECT_NEAR(magnificationExponent, 0.1, 1e-12);

  Mouse(10, 10, all);  // down by 10, at e = 0.1
  expected = Turned(expected, 0, 10 * std::exp(-4.1f));
  ExpectMatrix(expected, "second drag");
  EXPECT_NEAR(panY, 10 * PAN_STEP - 10 * std::exp(-6.1f), 1e-7);
  EXPECT_NEAR(magnificationExponent, 0.0, 1e-12);
}

TEST_F(Navigation, MouseStatusText) {
  mainFrame->showMouse = true;
  Mouse(12, 34, {true, false, true});
  EXPECT_EQ(Status(), "Mouse: 12, 34. Buttons: left is down, right is up, middle is down.");
  Mouse(-5, 600, {false, true, false});
  EXPECT_EQ(Status(), "Mouse: -5, 600. Buttons: left is up, right is down, middle is up.");
}

// With the magnification shown too, a drag that renews the projection
// overwrites the mouse text in the same event; an arming press or a rotation
// leaves the mouse text standing.
TEST_F(Navigation, MagnificationTextOverwritesMouseText) {
  mainFrame->showMouse = true;
  mainFrame->showMagnification = true;
  const wxString arming = "Mouse: 20, 20. Buttons: left is up, right is down, middle is up.";

  Mouse(20, 20, RIGHT_BUTTON);
  EXPECT_EQ(Status(), arming);
  Mouse(25, 20, RIGHT_BUTTON);
  EXPECT_EQ(Status(), "Magnification exponent = 0.00.");

  Mouse(0, 0, NO_BUTTON);
  Mouse(20, 20, MIDDLE_BUTTON);
  Mouse(20, 25, MIDDLE_BUTTON);
  EXPECT_EQ(Status(), "Magnification exponent = -0.05.");

  Mouse(0, 0, NO_BUTTON);
  Mouse(20, 20, LEFT_BUTTON);
  Mouse(30, 20, LEFT_BUTTON);
  EXPECT_EQ(Status(), "Mouse: 30, 20. Buttons: left is down, right is up, middle is up.");
}

// What each listed key does to the view, starting from the identity with no
// pan and e = 0.
TEST_F(Navigation, KeyTable) {
  struct Case {
    int code;
    float turnX, turnY;  // radians
    float panX, panY;
    double exponent;
  };
  const float pan = 15 * PAN_STEP;
  const Case cases[] = {
      {WXK_SPACE, KEY_TURN, 0, 0, 0, 0}, {WXK_RIGHT, KEY_TURN, 0, 0, 0, 0},
      {WXK_LEFT, -KEY_TURN, 0, 0, 0, 0}, {WXK_UP, 0, -KEY_TURN, 0, 0, 0},
      {WXK_DOWN, 0, KEY_TURN, 0, 0, 0},  {'+', 0, 0, 0, 0, 0.1},
      {'-', 0, 0, 0, 0, -0.1},           {'a', 0, 0, -pan, 0, 0},
      {'A', 0, 0, -pan, 0, 0},           {'d', 0, 0, pan, 0, 0},
      {'D', 0, 0, pan, 0, 0},            {'w', 0, 0, 0, pan, 0},
      {'W', 0, 0, 0, pan, 0},            {'s', 0, 0, 0, -pan, 0},
      {'S', 0, 0, 0, -pan, 0},
  };
  for (const Case& c : cases) {
    ResetView();
    const KeyResult result = Key(c.code);
    const std::string name = "key " + std::to_string(c.code);
    EXPECT_FALSE(result.skipped) << name;
    EXPECT_GT(result.paints, 0) << name;
    ExpectMatrix(Turned(IDENTITY, c.turnX, c.turnY), name);
    EXPECT_NEAR(panX, c.panX, 1e-7) << name;
    EXPECT_NEAR(panY, c.panY, 1e-7) << name;
    EXPECT_NEAR(magnificationExponent, c.exponent, 1e-12) << name;
  }
}

// The pan keys move less as the view is magnified.
TEST_F(Navigation, PanKeysUseTheExponentFoundBeforeTheKey) {
  magnificationExponent = 1.0;
  Key('d');
  EXPECT_NEAR(panX, 15 * std::exp(-7.0f), 1e-8);
}

TEST_F(Navigation, ZeroResetsToUnrotatedAndHomeToTheInitialView) {
  const Matrix initial = Turned(IDENTITY, 37 * DRAG_STEP, 22 * DRAG_STEP);
  struct Case {
    int code;
    Matrix expected;
  };
  const Case cases[] = {{'0', IDENTITY}, {WXK_HOME, initial}, {'i', initial}, {'I', initial}};
  for (const Case& c : cases) {
    RotateView(5, 9, 0.0f);
    panX = 0.25f;
    panY = -0.5f;
    magnificationExponent = 2.0;
    const KeyResult result = Key(c.code);
    const std::string name = "key " + std::to_string(c.code);
    EXPECT_FALSE(result.skipped) << name;
    EXPECT_GT(result.paints, 0) << name;
    ExpectMatrix(c.expected, name);
    EXPECT_EQ(panX, 0.0f) << name;
    EXPECT_EQ(panY, 0.0f) << name;
    EXPECT_EQ(magnificationExponent, 0.0) << name;
  }
}

// The keyboard leaves the drag state alone: an armed drag stays armed.
TEST_F(Navigation, ResetKeyKeepsTheDragArmed) {
  Mouse(10, 10, LEFT_BUTTON);
  Key('0');
  Mouse(12, 10, LEFT_BUTTON);
  ExpectMatrix(Turned(IDENTITY, 2 * DRAG_STEP, 0), "drag after reset");
}

TEST_F(Navigation, UnlistedKeysArePassedOn) {
  const int codes[] = {'P', 'x', 'q', '1', WXK_F1, WXK_END, WXK_RETURN, WXK_NUMPAD_LEFT};
  RotateView(3, 4, 0.0f);
  const Matrix before = CurrentRotation();
  for (int code : codes) {
    const KeyResult result = Key(code);
    EXPECT_TRUE(result.skipped) << "key " << code;
    EXPECT_EQ(result.paints, 0) << "key " << code;
    ExpectMatrix(before, "key " + std::to_string(code));
    EXPECT_EQ(panX, 0.0f);
    EXPECT_EQ(magnificationExponent, 0.0);
  }
}

// With Alt, every key of the table is the menu bar's: passed on, the view
// untouched, and its code still shown.
TEST_F(Navigation, KeysWithAltArePassedOn) {
  const int codes[] = {'i', 'I', '0', 'a', 'p', '+', WXK_SPACE, WXK_RIGHT, WXK_HOME, WXK_ESCAPE};
  mainFrame->showKeys = true;
  RotateView(3, 4, 0.0f);
  const Matrix before = CurrentRotation();
  for (int code : codes) {
    wxKeyEvent event = KeyEvent(code);
    event.SetAltDown(true);
    const int paints = repaintCount;
    const bool handled = mainCanvas->GetEventHandler()->ProcessEvent(event);
    PumpEvents();
    EXPECT_FALSE(handled) << "key " << code;
    EXPECT_EQ(repaintCount, paints) << "key " << code;
    ExpectMatrix(before, "key " + std::to_string(code));
    EXPECT_EQ(panX, 0.0f);
    EXPECT_EQ(magnificationExponent, 0.0);
    EXPECT_EQ(Status(), wxString::Format("Key: %d (%c).", code,
                                         wxUniChar(static_cast<unsigned>(code) & 0xFFu)));
  }
  ASSERT_TRUE(ViewerStillRunning());
  mainFrame->showKeys = false;
}

TEST_F(Navigation, KeyStatusText) {
  mainFrame->showKeys = true;
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {'a', "Key: 97 (a)."},
      {WXK_HOME, "Key: 313 (9)."},  // codes above 255 show their low byte
      {'P', "Key: 80 (P)."},        // passed on, still shown
      {WXK_RIGHT, "Key: 316 (<)."},
  };
  for (const Case& c : cases) {
    Key(c.code);
    EXPECT_EQ(Status(), c.text);
  }
}

// With the magnification shown too, keys that renew the projection leave the
// magnification text; rotation keys leave the key text.
TEST_F(Navigation, MagnificationTextOverwritesKeyText) {
  mainFrame->showKeys = true;
  mainFrame->showMagnification = true;
  Key('+');
  EXPECT_EQ(Status(), "Magnification exponent = 0.10.");
  Key('a');
  EXPECT_EQ(Status(), "Magnification exponent = 0.10.");
  Key(WXK_SPACE);
  EXPECT_EQ(Status(), "Key: 32 ( ).");
  Key('0');
  EXPECT_EQ(Status(), "Magnification exponent = 0.00.");
}

// Keys that reach the frame go to the canvas; a key the canvas passes on
// is passed on by the frame too.
TEST_F(Navigation, FrameHandsKeysToTheCanvas) {
  wxKeyEvent space = KeyEvent(WXK_SPACE);
  space.SetEventObject(mainFrame);
  EXPECT_TRUE(mainFrame->GetEventHandler()->ProcessEvent(space));
  ExpectMatrix(Turned(IDENTITY, KEY_TURN, 0), "space through the frame");

  wxKeyEvent upperP = KeyEvent('P');
  upperP.SetEventObject(mainFrame);
  mainFrame->GetEventHandler()->ProcessEvent(upperP);
  EXPECT_TRUE(upperP.GetSkipped());
}

TEST_F(Navigation, EscapeWritesTheKeyThenDestroysTheFrameWithoutClosing) {
  int closeEvents = 0;
  mainFrame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++closeEvents;
    event.Skip();
  });
  mainFrame->showKeys = true;
  wxKeyEvent escape = KeyEvent(WXK_ESCAPE);
  EXPECT_TRUE(mainCanvas->GetEventHandler()->ProcessEvent(escape));
  EXPECT_EQ(Status(), "Key: 27 (\x1b).");
  EXPECT_TRUE(FrameDestroyPending());
  PumpEvents();
  EXPECT_FALSE(ViewerStillRunning());
  EXPECT_EQ(closeEvents, 0);
}

TEST_F(Navigation, PWithoutAScriptDoesNothing) {
  RotateView(3, 4, 0.0f);
  const Matrix before = CurrentRotation();
  const KeyResult result = Key('p');
  EXPECT_FALSE(result.skipped);
  EXPECT_EQ(result.paints, 0);
  ExpectMatrix(before, "p without a script");
}

// "p" runs the start-up script again, to its end, on the view of the moment;
// the script paints only when it says so.
TEST(NavigationScript, PRerunsTheScript) {
  const ScratchFolder folder("navigation");
  const std::string script =
      WriteBytes(folder.Path("turn.script"), "magnification 0.5\nrotate 30\n");
  ASSERT_TRUE(StartViewer({"cubescope", "--script", script}));
  PumpEvents();
  const Matrix turned = Turned(IDENTITY, 30 * PI_LESS_ONE_ULP / 180, 0);
  ExpectMatrix(turned, "after start-up");

  Key('0');
  std::remove("viewtask.log");
  const KeyResult result = Key('p');
  EXPECT_FALSE(result.skipped);
  EXPECT_EQ(result.paints, 0);
  ExpectMatrix(turned, "after p");
  EXPECT_EQ(magnificationExponent, 0.5);
  std::ifstream log("viewtask.log");
  std::string first;
  std::getline(log, first);
  EXPECT_EQ(first, "CMD = 'magnification'");
}

}  // namespace
