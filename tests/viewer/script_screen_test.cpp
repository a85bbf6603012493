// What the window shows after a script draws: a drawn frame waits in the
// back buffer for the next effect, and is on screen during a delay, at the
// end of a run and under the box of a failed save. Scripts are rerun with
// "p" on the finished window, whose screen is read through the X server.
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/wx.h>

#include "tests/test_files.h"
#include "tests/viewer/gui_test.h"
#include "tests/viewer/modal_answers.h"
#include "viewer/gv_canvas.h"
#include "viewer/view_state.h"

namespace {

const std::uint32_t BLACK = 0x000000;
const std::uint32_t BLUE = 0x0000FF;
const std::uint32_t GREEN = 0x00FF00;

// The blue background with the demo's cubes on it.
void ExpectBlueScene(const Picture& shown) {
  ASSERT_EQ(shown.width, 480);
  EXPECT_EQ(shown.At(0, 0), BLUE);
  EXPECT_EQ(shown.At(479, 479), BLUE);
  EXPECT_GT(shown.CountOtherThan(BLUE), 5000);
}

// The viewer started with a script that does nothing, its first paints
// done: the demo on black is on screen. Each test writes the script anew
// and reruns it with "p".
class Rerun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartViewer({"cubescope", "--script", script}));
    PumpEvents();
    ASSERT_EQ(CanvasOnScreen().At(0, 0), BLACK);
  }

  // Writes the script and sends "p" through the canvas's event table;
  // returns the paint events that came meanwhile. No events are handled
  // after the key, so the screen still shows what the run left.
  int PressP(const std::string& text) {
    WriteBytes(script, text);
    wxKeyEvent key(wxEVT_CHAR);
    key.SetEventObject(mainCanvas);
    key.m_keyCode = 'p';
    const int before = CanvasPaintEvents();
    EXPECT_TRUE(mainCanvas->GetEventHandler()->ProcessEvent(key));
    return CanvasPaintEvents() - before;
  }

  const ScratchFolder folder{"screen"};
  const std::string script = folder.Path("rerun.script");
};

// A thread of its own watches a corner of the canvas while the main thread
// sleeps in the delay. The log marks the delay: its line is written before
// the sleep, and the green background's line only with the paint after it.
TEST_F(Rerun, ThePaintedFrameIsOnScreenDuringTheDelayThatFollows) {
  const wxPoint corner = mainCanvas->ClientToScreen(wxPoint(1, 1));
  const std::string log = folder.Path("viewtask.log");
  std::atomic<bool> runEnded{false};
  bool blueInDelay = false;
  std::thread watcher([&] {
    ScreenReader screen;
    while (!runEnded && !blueInDelay) {
      if (screen.PixelAt(corner) == BLUE) {
        const std::string written = ReadBytes(log);
        blueInDelay = written.find("CMD = 'delay'") != std::string::npos &&
                      written.find("* Background color: 0, 1, 0") == std::string::npos;
      }
      usleep(10000);
    }
  });
  const int paints = PressP("bgcolor 0 0 255\npaint\ndelay 3000\nbgcolor 0 255 0\npaint\n");
  runEnded = true;
  watcher.join();
  EXPECT_TRUE(blueInDelay) << "the blue frame was not on screen during the delay";
  EXPECT_EQ(paints, 0);
  // The frame after the delay is up once the run is over.
  EXPECT_EQ(CanvasOnScreen().At(0, 0), GREEN);
}

// The last frame that the run drew is on screen when it ends, though the
// script neither waits nor quits and no paint event comes to show it.
TEST_F(Rerun, TheLastFrameOfARunThatOnlyPaintsIsOnScreenWithoutAPaintEvent) {
  const int repaints = repaintCount;
  const int paints = PressP("bgcolor 0 255 0\npaint\nbgcolor 0 0 255\nshow\n");
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(repaintCount, repaints);
  ExpectBlueScene(CanvasOnScreen());
  // Nothing is left to be shown later: the key asks for no repaint.
  PumpEvents();
  EXPECT_EQ(repaintCount, repaints);
  EXPECT_EQ(CanvasOnScreen().At(0, 0), BLUE);
}

// The save of the rerun reads the frame it drew on the new background,
// and that frame is up before the box says the save failed.
TEST_F(Rerun, TheBoxOfAFailedSaveStandsOverTheRerunsPicture) {
  SeenBox box;
  int paints = -1;
  wxTEST_DIALOG(paints = PressP("bgcolor 0 0 255\nsave missing/blue.png\n"), ExpectBox(&box));
  EXPECT_EQ(box.title, "Not saved");
  ExpectBlueScene(box.canvasShown);
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(CanvasOnScreen().At(0, 0), BLUE);
}

}  // namespace
