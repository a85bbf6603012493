// Saving the picture from the File menu and by name, on the real frame and
// canvas: the save dialog and the "Not saved" boxes are answered through the
// toolkit's dialog hook, the files read back and compared with the canvas.
#include <stdlib.h>

#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/wx.h>

#include "tests/test_files.h"
#include "tests/viewer/gui_test.h"
#include "tests/viewer/modal_answers.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

namespace {

// The save dialog, answered with a file name and OK (or Cancel). GTK's
// chooser takes the name in only while it handles its events, as it does
// while a user types, so they are handled before the answer.
class ExpectSaveDialog : public wxExpectModalBase<wxFileDialog, ExpectSaveDialog> {
 public:
  ExpectSaveDialog(const std::string& path, int answer, std::string* title, long* style)
      : path(path), answer(answer), title(title), style(style) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    *title = dialog->GetMessage().ToStdString();
    *style = dialog->GetWindowStyle();
    dialog->SetPath(path);
    for (int i = 0; i < 500 && dialog->GetPath() != path; ++i) PumpEvents();
    return answer;
  }

 private:
  std::string path;
  int answer;
  std::string* title;
  long* style;
};

bool Exists(const std::string& path) { return wxFileName::FileExists(path); }

void ExpectSamePicture(const Picture& saved, const Picture& canvas) {
  ASSERT_EQ(saved.width, canvas.width);
  ASSERT_EQ(saved.height, canvas.height);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      ASSERT_EQ(saved.At(x, y), canvas.At(x, y)) << "at " << x << ", " << y;
    }
  }
}

class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartViewer({}));
    ASSERT_NE(mainCanvas, nullptr);
    PumpEvents();
    // A background that no lit face has, so the scene stands out.
    backgroundColor[0] = 1.0f;
    backgroundColor[1] = 128.0f / 255.0f;
    backgroundColor[2] = 0.0f;
  }

  const ScratchFolder folder{"export"};
};

TEST_F(Export, SaveBmpWritesABmpWhateverTheNameAndItHoldsTheCanvas) {
  const std::string path = folder.Path("picture.png");
  std::string title;
  long style = 0;
  wxTEST_DIALOG(SendMenuCommand(ID_SAVE_BMP), ExpectSaveDialog(path, wxID_OK, &title, &style));
  EXPECT_EQ(title, "Save bitmap");
  EXPECT_EQ(style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  const std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  const Picture saved = LoadPicture(path, wxBITMAP_TYPE_BMP);
  EXPECT_EQ(saved.width, 480);
  EXPECT_EQ(saved.height, 480);
  EXPECT_EQ(saved.At(0, 0), 0xFF8000u);
  EXPECT_GT(saved.CountOtherThan(0xFF8000), 1000);
  ExpectSamePicture(saved, RenderCanvas());
  EXPECT_TRUE(pngHandlerAdded);
}

TEST_F(Export, SavePngWritesAPngOfTheCanvasAndRegistersItsHandlerOnce) {
  const std::string first = folder.Path("first.bmp");
  std::string title;
  long style = 0;
  wxTEST_DIALOG(SendMenuCommand(ID_SAVE_PNG), ExpectSaveDialog(first, wxID_OK, &title, &style));
  EXPECT_EQ(title, "Save bitmap");
  EXPECT_EQ(ReadBytes(first).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  ExpectSamePicture(LoadPicture(first, wxBITMAP_TYPE_PNG), RenderCanvas());

  const std::size_t handlers = wxImage::GetHandlers().GetCount();
  const std::string second = folder.Path("second.png");
  mainFrame->SaveImage(second, wxBITMAP_TYPE_PNG, false);
  EXPECT_EQ(wxImage::GetHandlers().GetCount(), handlers);
  EXPECT_TRUE(Exists(second));
}

TEST_F(Export, CancelledDialogWritesNothingButRegistersThePngHandler) {
  ASSERT_FALSE(pngHandlerAdded);
  const std::string path = folder.Path("cancelled.bmp");
  std::string title;
  long style = 0;
  wxTEST_DIALOG(SendMenuCommand(ID_SAVE_BMP), ExpectSaveDialog(path, wxID_CANCEL, &title, &style));
  EXPECT_FALSE(Exists(path));
  EXPECT_TRUE(pngHandlerAdded);
  EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_PNG), nullptr);
}

TEST_F(Export, NarrowCanvasRowsArePackedAndFlipped) {
  // Widths that are not a multiple of 4 pad OpenGL's rows; odd heights keep
  // a middle row in place.
  for (const wxSize size : {wxSize(5, 37), wxSize(6, 20), wxSize(8, 9), wxSize(1, 1)}) {
    SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
    mainCanvas->SetSize(size);
    PumpEvents();
    mainCanvas->UpdateProjection();
    const Picture canvas = RenderCanvas();
    ASSERT_EQ(canvas.width, size.x);
    ASSERT_EQ(canvas.height, size.y);
    const std::string path = folder.Path("narrow.png");
    mainFrame->SaveImage(path, wxBITMAP_TYPE_PNG, false);
    ExpectSamePicture(LoadPicture(path, wxBITMAP_TYPE_PNG), canvas);
  }
}

TEST_F(Export, NarrowCanvasGivesTheRightColours) {
  // A plain picture: every pixel of the file must be the background.
  mainCanvas->SetSize(wxSize(5, 7));
  PumpEvents();
  mainCanvas->UpdateProjection();
  magnificationExponent = -20;  // the scene shrinks to nothing
  mainCanvas->UpdateProjection();
  backgroundColor[0] = 16 / 255.0f;
  backgroundColor[1] = 32 / 255.0f;
  backgroundColor[2] = 48 / 255.0f;
  const std::string path = folder.Path("plain.bmp");
  mainFrame->SaveImage(path, wxBITMAP_TYPE_BMP, false);
  const Picture saved = LoadPicture(path, wxBITMAP_TYPE_BMP);
  EXPECT_EQ(saved.width, 5);
  EXPECT_EQ(saved.height, 7);
  EXPECT_EQ(saved.CountOtherThan(0x102030), 0);
}

TEST_F(Export, FailuresShowOneNotSavedBoxAndLeaveEverythingElse) {
  struct Case {
    const char* name;
    int viewportWidth, viewportHeight;  // 0, 0: the canvas's own
    std::string file;
    const char* text;
  };
  const Case cases[] = {
      {"zero height", 480, 0, folder.Path("flat.png"), "Cannot create a wxImage from raw data."},
      {"zero width", 0, 480, folder.Path("thin.png"), "Cannot create a wxImage from raw data."},
      {"missing folder", 0, 0, folder.Path("no-such-folder/a.png"), "Unable to save - an error occurred."},
      {"a folder as the name", 0, 0, folder.Path(), "Unable to save - an error occurred."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mainCanvas->UpdateProjection();
    if (c.viewportWidth || c.viewportHeight) glViewport(0, 0, c.viewportWidth, c.viewportHeight);
    const double magnification = magnificationExponent;
    const int repaints = repaintCount;
    SeenBox box;
    wxTEST_DIALOG(mainFrame->SaveImage(c.file, wxBITMAP_TYPE_PNG, false), ExpectBox(&box));
    EXPECT_EQ(box.title, "Not saved");
    EXPECT_EQ(box.text, c.text);
    EXPECT_FALSE(Exists(c.file));
    EXPECT_EQ(magnificationExponent, magnification);
    EXPECT_EQ(repaintCount, repaints);
    EXPECT_TRUE(pngHandlerAdded);
  }
  // A later save works as before.
  mainCanvas->UpdateProjection();
  mainFrame->SaveImage(folder.Path("after.png"), wxBITMAP_TYPE_PNG, false);
  EXPECT_TRUE(Exists(folder.Path("after.png")));
}

// On a screen scaled by 2 the file holds every device pixel of the canvas:
// the whole picture, not its lower-left quarter.
TEST(ScaledExport, ASavedPictureHasTheCanvasDevicePixels) {
  const ScratchFolder folder("export");
  setenv("GDK_SCALE", "2", 1);
  ASSERT_TRUE(StartViewer({}));
  PumpEvents();
  ASSERT_EQ(mainCanvas->GetContentScaleFactor(), 2.0);
  mainFrame->SaveImage(folder.Path("scaled.png"), wxBITMAP_TYPE_PNG, false);
  const Picture saved = LoadPicture(folder.Path("scaled.png"), wxBITMAP_TYPE_PNG);
  EXPECT_EQ(saved.width, 960);
  EXPECT_EQ(saved.height, 960);
  ExpectSamePicture(saved, RenderCanvas());
  // The scene is centred: the upper right quarter is not background only.
  int upperRight = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 480; x < 960; ++x)
      if (saved.At(x, y) != 0x000000) ++upperRight;
  EXPECT_GT(upperRight, 2000);
  unsetenv("GDK_SCALE");
}

TEST_F(Export, ExistingFileIsOverwrittenByANamedSave) {
  const std::string path = folder.Path("old.png");
  WriteBytes(path, "old");
  mainFrame->SaveImage(path, wxBITMAP_TYPE_PNG, false);
  EXPECT_EQ(LoadPicture(path, wxBITMAP_TYPE_PNG).width, 480);
}

}  // namespace
