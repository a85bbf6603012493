// The script interpreter on the real window: the command table of
// script_reader.cpp with the canvas and the main frame as its effects.
#include <fstream>
#include <string>

#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/script_reader.h"

namespace {

// Script text is 8-bit; a name that is not valid in the file-name encoding
// keeps its bytes one to one. Every byte is kept, a NUL included, so that
// the save can refuse a name that the file system would cut short.
wxString FileNameFromScript(const std::string& text) {
  wxString name(text.data(), *wxConvFileName, text.size());
  if (name.empty() && !text.empty()) name = wxString::From8BitData(text.data(), text.size());
  return name;
}

// Works on its own canvas and on mainFrame only: mainCanvas is still null
// while the canvas constructor runs a start-up script.
//
// A drawn frame is held in the back buffer until the next effect, so that a
// save reads the frame its own draw made instead of drawing it again; any
// other effect, and the end of the run, shows it first (a painted picture
// is up during a delay).
class CanvasEffects : public ScriptEffects {
 public:
  explicit CanvasEffects(GvCanvas* canvas) : canvas(canvas) {}
  ~CanvasEffects() override { canvas->PresentHeldFrame(); }
  void Render() override { canvas->DrawAndHold(); }
  void SaveImage(const std::string& fileName) override {
    if (mainFrame) mainFrame->SaveImage(FileNameFromScript(fileName), wxBITMAP_TYPE_PNG, false);
    canvas->PresentHeldFrame();
  }
  void UpdateProjection() override {
    canvas->PresentHeldFrame();
    canvas->MoveView(0, 0, 0);
  }
  void Close() override {
    canvas->PresentHeldFrame();
    if (mainFrame) mainFrame->Close(true);
  }
  void Sleep(int milliseconds) override {
    canvas->PresentHeldFrame();
    wxMilliSleep(milliseconds);
  }

 private:
  GvCanvas* canvas;
};

}  // namespace

void GvCanvas::RunScript(const wxString& fileName) {
  if (fileName.empty()) return;
  // The name holds the bytes given on the command line, one per character.
  std::ifstream script(fileName.To8BitData().data());
  // A log that cannot be created only loses its lines; a script that did not
  // open runs nothing and leaves the log empty.
  std::ofstream log("viewtask.log", std::ios::out | std::ios::trunc);
  CanvasEffects effects(this);
  RunScriptStream(script, log, effects);
}
