// Scripts on the real frame and canvas: a start-up script named on the
// command line, run inside the canvas constructor, and reruns on the
// finished window. Error boxes are answered through the dialog hook.
#include <string>

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/wx.h>

#include "tests/test_files.h"
#include "tests/viewer/gui_test.h"
#include "tests/viewer/modal_answers.h"
#include "viewer/canvas_drawing.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

namespace {

using namespace std::string_literals;

class ScriptRun : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    return WriteBytes(folder.Path(name), text);
  }

  std::string Log() { return ReadBytes(folder.Path("viewtask.log")); }

  const ScratchFolder folder{"script"};
};

TEST_F(ScriptRun, StartUpScriptSavesTheViewItSetAndQuits) {
  const std::string script = Write("start.script",
                                   "bgcolor 0 0 255\n"
                                   "magnification 0.5\n"
                                   "rotate 20 10\n"
                                   "save start.png\n"
                                   "quit\n"
                                   "save never.png\n");
  ASSERT_TRUE(StartViewer({"cubescope", "--script", script}));
  // The script ran inside start-up: the frame is closed, waiting to go.
  EXPECT_TRUE(FrameDestroyPending());
  EXPECT_NE(mainCanvas, nullptr);
  EXPECT_FALSE(wxFileName::FileExists("never.png"));
  EXPECT_EQ(Log(),
            "CMD = 'bgcolor'\nARG [0] = '0'\nARG [1] = '0'\nARG [2] = '255'\n\n"
            "* Background color: 0, 0, 1\n"
            "CMD = 'magnification'\nARG [0] = '0.5'\n\n* Magnification exponent: 0.5\n"
            "CMD = 'rotate'\nARG [0] = '20'\nARG [1] = '10'\n\n* Rotation: 20, 10\n"
            "CMD = 'save'\nARG [0] = 'start.png'\n\n* Saving PNG to 'start.png'\n"
            "CMD = 'quit'\n\n");

  // The file is the picture of the view that the script left.
  const Picture file = LoadPicture("start.png", wxBITMAP_TYPE_PNG);
  ASSERT_GT(file.width, 0) << "start.png cannot be read";
  const Picture canvas = RenderCanvas();
  ASSERT_EQ(file.width, canvas.width);
  ASSERT_EQ(file.height, canvas.height);
  EXPECT_EQ(canvas.width, 480);
  EXPECT_EQ(file.rgb, canvas.rgb);
  EXPECT_EQ(file.At(0, 0), 0x0000FFu);
  EXPECT_GT(file.CountOtherThan(0x0000FF), 1000);

  PumpEvents();
  EXPECT_FALSE(ViewerStillRunning());
}

struct DrawCase {
  const char* name;
  const char* script;
  long frames;  // how often the whole run draws the scene
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class ScriptDraws : public ScriptRun, public ::testing::WithParamInterface<DrawCase> {};

// A save reads the frame that its own draw made, and the paints that are
// still queued when the frame closes draw nothing.
TEST_P(ScriptDraws, TheSceneIsDrawnOncePerPaintOrSave) {
  const std::string script = Write("draws.script", GetParam().script);
  ASSERT_TRUE(StartViewer({"cubescope", "--script", script}));
  EXPECT_TRUE(FrameDestroyPending());
  EXPECT_EQ(canvasFramesDrawn, GetParam().frames);
  // Whether the window system still sends a paint varies; one is forced.
  const int paints = CanvasPaintEvents();
  mainCanvas->Refresh(true, nullptr);
  mainCanvas->Update();
  PumpEvents();
  EXPECT_FALSE(ViewerStillRunning());
  EXPECT_GT(CanvasPaintEvents(), paints);  // paints came, and drew nothing
  EXPECT_EQ(canvasFramesDrawn, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptDraws,
    ::testing::Values(DrawCase{"Quit", "quit\n", 0},
                      DrawCase{"SaveQuit", "save one.png\nquit\n", 1},
                      DrawCase{"PaintSaveQuit", "paint\nsave two.png\nquit\n", 2},
                      DrawCase{"TwoSavesExit", "save a.png\nrotate 10\nsave b.png\nexit\n", 2},
                      DrawCase{"PaintClose", "paint\nshow\nclose\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Each save holds the picture of its own draw: a save after a change shows
// the change, one after a paint the same picture as that paint.
TEST_F(ScriptRun, SavesAfterPaintsHoldTheirOwnPictures) {
  const std::string script = Write("pictures.script",
                                   "bgcolor 0 0 255\n"
                                   "paint\n"
                                   "save blue.png\n"
                                   "bgcolor 0 255 0\n"
                                   "save green.png\n"
                                   "quit\n");
  ASSERT_TRUE(StartViewer({"cubescope", "--script", script}));
  wxImage blue, green;
  ASSERT_TRUE(blue.LoadFile("blue.png", wxBITMAP_TYPE_PNG));
  ASSERT_TRUE(green.LoadFile("green.png", wxBITMAP_TYPE_PNG));
  EXPECT_EQ(blue.GetRed(0, 0), 0);
  EXPECT_EQ(blue.GetBlue(0, 0), 255);
  EXPECT_EQ(green.GetGreen(0, 0), 255);
  EXPECT_EQ(green.GetBlue(0, 0), 0);
  // The picture of the last save is the one on screen.
  const Picture shown = CanvasOnScreen();
  EXPECT_EQ(shown.At(0, 0), 0x00FF00u);
  EXPECT_EQ(canvasFramesDrawn, 3);
}

// The file system would cut the name at the NUL and write "a": such a
// name is refused like one that cannot be created, and the run goes on.
TEST_F(ScriptRun, ASaveNameWithANulByteIsNotSaved) {
  const std::string script = Write("nul.script", "save a\0b.png\nsave c.png\nquit\n"s);
  SeenBox box;
  bool started = false;
  wxTEST_DIALOG(started = StartViewer({"cubescope", "--script", script}), ExpectBox(&box));
  ASSERT_TRUE(started);
  EXPECT_EQ(box.title, "Not saved");
  EXPECT_EQ(box.text, "Unable to save - an error occurred.");
  EXPECT_FALSE(wxFileName::FileExists("a"));
  EXPECT_TRUE(wxFileName::FileExists("c.png"));
  EXPECT_EQ(Log(), "CMD = 'save'\nARG [0] = 'a\0b.png'\n\n* Saving PNG to 'a\0b.png'\n"s +
                       "CMD = 'save'\nARG [0] = 'c.png'\n\n* Saving PNG to 'c.png'\n"
                       "CMD = 'quit'\n\n");
}

TEST_F(ScriptRun, FailedSaveInAStartUpScriptWaitsForTheUserAndTheRunGoesOn) {
  const std::string script = Write("boxes.script",
                                   "save  first.png\n"
                                   "save second.png\n"
                                   "quit\n");
  SeenBox box;
  bool started = false;
  wxTEST_DIALOG(started = StartViewer({"cubescope", "--script" + script}), ExpectBox(&box));
  ASSERT_TRUE(started);
  EXPECT_EQ(box.title, "Not saved");
  EXPECT_EQ(box.text, "Unable to save - an error occurred.");
  EXPECT_TRUE(box.canvasUnset);  // the box came up inside the canvas constructor
  EXPECT_TRUE(wxFileName::FileExists("second.png"));
  EXPECT_FALSE(wxFileName::FileExists("first.png"));
  EXPECT_EQ(Log(),
            "CMD = 'save'\nARG [0] = ''\nARG [1] = 'first.png'\n\n* Saving PNG to ''\n"
            "CMD = 'save'\nARG [0] = 'second.png'\n\n* Saving PNG to 'second.png'\n"
            "CMD = 'quit'\n\n");
  EXPECT_TRUE(FrameDestroyPending());
}

TEST_F(ScriptRun, RerunsStartOverAndTruncateTheLog) {
  ASSERT_TRUE(StartViewer({}));
  PumpEvents();
  const std::string script = Write("again.script", "rotate 10\nmagnification 1\n");
  mainCanvas->RunScript(script);
  const std::string once = Log();
  EXPECT_EQ(once,
            "CMD = 'rotate'\nARG [0] = '10'\n\n* Rotation: 10, 0\n"
            "CMD = 'magnification'\nARG [0] = '1'\n\n* Magnification exponent: 1\n");
  mainCanvas->RunScript(script);
  EXPECT_EQ(Log(), once);

  // No name: nothing runs and the log stays as it is.
  mainCanvas->RunScript("");
  EXPECT_EQ(Log(), once);

  // A missing script: the log is created anew, empty.
  mainCanvas->RunScript(folder.Path("missing.script"));
  EXPECT_EQ(Log(), "");
  EXPECT_TRUE(ViewerStillRunning());
  EXPECT_FALSE(FrameDestroyPending());
}

TEST_F(ScriptRun, CommandsChangeTheViewWithoutRepaintsAndKeepTheStatusUpToDate) {
  ASSERT_TRUE(StartViewer({}));
  PumpEvents();
  mainFrame->showMagnification = true;
  const int repaints = repaintCount;
  const std::string script =
      Write("view.script", "paint\nshow\nmagnification 1.5\nsave view.png\nbgcolor #FF8000\n");
  mainCanvas->RunScript(script);
  EXPECT_EQ(repaintCount, repaints);  // the script draws but never counts a paint
  EXPECT_EQ(magnificationExponent, 1.5);
  EXPECT_EQ(Status(), "Magnification exponent = 1.50.");
  EXPECT_EQ(backgroundColor[0], 1.0f);
  EXPECT_EQ(backgroundColor[1], 128.0f / 255.0f);
  EXPECT_EQ(backgroundColor[2], 0.0f);
  EXPECT_EQ(backgroundColor[3], 0.0f);
  EXPECT_TRUE(wxFileName::FileExists("view.png"));

  // The background reaches the next picture.
  EXPECT_EQ(RenderCanvas().At(0, 0), 0xFF8000u);
}

TEST_F(ScriptRun, ScriptStartsUnrotatedAndResetRotationUndoesItsTurns) {
  const std::string script = Write("turns.script", "rotate 45 30\nreset rotation\r\n");
  ASSERT_TRUE(StartViewer({"cubescope", "--script", script}));
  for (int k = 0; k < 16; ++k) EXPECT_EQ(rotationMatrix[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
  EXPECT_TRUE(ViewerStillRunning());
  EXPECT_FALSE(FrameDestroyPending());
}

}  // namespace
