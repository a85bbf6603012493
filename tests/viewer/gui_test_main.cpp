// The shared main of the in-process viewer tests: gtest first, the toolkit
// only when a test starts the viewer, and a clean end of the toolkit after
// the tests.
#include "tests/viewer/gui_test.h"
#include "tests/viewer/test_processes.h"

#include <unistd.h>

#include <cstring>
#include <exception>
#include <set>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/wx.h>

#include "viewer/gv_app.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/toolkit_arguments.h"

namespace {

// The toolkit keeps pointers into argv, so the strings live to the end.
std::vector<std::string> argStorage;
std::vector<char*> argPointers;
int argCount = 0;
bool started = false;
wxEventLoopBase* loop = nullptr;
std::string startupError;

// Sees every event before its handler does; counts the canvas's paints.
class PaintCounter : public wxEventFilter {
 public:
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT && dynamic_cast<GvCanvas*>(event.GetEventObject()))
      ++paints;
    return Event_Skip;
  }
  int paints = 0;
};
PaintCounter paintCounter;

// One round of work: window-system events, queued toolkit events, idle
// handlers (which delete destroyed windows). True when anything was done.
bool PumpOnce() {
  bool busy = false;
  // Pending() may see work that then dispatches nothing; a plain Dispatch()
  // would then wait for the next event for ever.
  for (int i = 0; i < 10000 && loop->Pending(); ++i) {
    if (loop->DispatchTimeout(10) > 0) busy = true;
  }
  if (wxTheApp->HasPendingEvents()) {
    wxTheApp->ProcessPendingEvents();
    busy = true;
  }
  const bool hadPendingDeletes = !wxPendingDelete.empty();
  if (wxTheApp->ProcessIdle()) busy = true;
  if (hadPendingDeletes) busy = true;
  return busy;
}

// The RGB bytes of an image, whose rows already run top-down.
Picture PictureOf(const wxImage& image) {
  Picture picture;
  picture.width = image.GetWidth();
  picture.height = image.GetHeight();
  picture.rgb.assign(image.GetData(), image.GetData() + picture.width * picture.height * 3);
  return picture;
}

}  // namespace

bool StartViewer(const std::vector<std::string>& args) {
  argStorage = args.empty() ? std::vector<std::string>{"cubescope"} : args;
  argPointers.clear();
  for (std::string& a : argStorage) argPointers.push_back(&a[0]);
  argPointers.push_back(nullptr);
  argCount = static_cast<int>(argStorage.size());

  // As the program's main does: the canvas takes the names from these bytes.
  char** toolkitArgv = ArgumentsForTheToolkit(argCount, argPointers.data());
  wxApp::SetInstance(new GvApp);
  if (!wxEntryStart(argCount, toolkitArgv)) return false;
  started = true;
  // An active loop lets the tests dispatch window-system events and lets
  // the toolkit's yields inside start-up run as they do under the real loop.
  loop = wxTheApp->GetTraits()->CreateEventLoop();
  wxEventLoopBase::SetActive(loop);
  try {
    return wxTheApp->CallOnInit();
  } catch (const char* text) {
    startupError = text ? text : "(null)";
  } catch (const std::exception& e) {
    startupError = e.what();
  } catch (...) {
    startupError = "unknown exception";
  }
  return false;
}

std::string StartupError() { return startupError; }

void PumpEvents() {
  if (!started) return;
  // Paints come from GTK's frame clock a few milliseconds after they are
  // requested, so a quiet round only counts once several follow in a row.
  int quiet = 0;
  for (int round = 0; round < 2000 && quiet < 8; ++round) {
    if (PumpOnce()) {
      quiet = 0;
    } else {
      ++quiet;
      usleep(5000);
    }
  }
}

wxString Status() { return mainFrame->GetStatusBar()->GetStatusText(0); }

bool SendMenuCommand(int id, bool checked) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(mainFrame);
  event.SetInt(checked ? 1 : 0);
  return mainFrame->GetEventHandler()->ProcessEvent(event);
}

bool ViewerStillRunning() {
  if (!started || mainFrame == nullptr) return false;
  for (wxWindow* w : wxTopLevelWindows)
    if (w == static_cast<wxWindow*>(mainFrame)) return true;
  return false;
}

bool FrameDestroyPending() {
  return ViewerStillRunning() && wxTheApp->IsScheduledForDestruction(mainFrame);
}

int CanvasPaintEvents() { return paintCounter.paints; }

int Picture::CountOtherThan(std::uint32_t colour) const {
  int n = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (At(x, y) != colour) ++n;
  return n;
}

int Picture::DistinctColours() const {
  std::set<std::uint32_t> seen;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) seen.insert(At(x, y));
  return static_cast<int>(seen.size());
}

Picture RenderCanvas() {
  Picture picture;
  if (mainCanvas == nullptr) return picture;
  mainCanvas->DrawFrame();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  picture.width = viewport[2];
  picture.height = viewport[3];
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(picture.width) * picture.height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(viewport[0], viewport[1], picture.width, picture.height, GL_RGB, GL_UNSIGNED_BYTE,
               rows.data());
  // OpenGL's rows run bottom-up.
  picture.rgb.resize(rows.size());
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(&picture.rgb[y * stride], &rows[(picture.height - 1 - y) * stride], stride);
  return picture;
}

Picture LoadPicture(const std::string& path, wxBitmapType type) {
  wxImage image;
  if (!image.LoadFile(path, type)) return Picture();
  return PictureOf(image);
}

int main(int argc, char** argv) {
  const int whole = RunCasesInChildProcesses(std::vector<std::string>(argv, argv + argc));
  if (whole >= 0) return whole;
  ::testing::InitGoogleTest(&argc, argv);
  // Installed before any test starts the viewer, so that the paints of
  // start-up are seen too.
  wxEvtHandler::AddFilter(&paintCounter);
  const int result = RUN_ALL_TESTS();
  if (started) {
    // End the run as the event loop would: delete a frame that is still
    // there, then let the application and the toolkit clean up.
    if (ViewerStillRunning()) mainFrame->Destroy();
    PumpEvents();
    wxTheApp->OnExit();
    wxEventLoopBase::SetActive(nullptr);
    delete loop;
    wxEntryCleanup();
  }
  wxEvtHandler::RemoveFilter(&paintCounter);
  return result;
}
