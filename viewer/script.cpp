// The script interpreter on the real window: the command table of
// script_reader.cpp with the canvas and the main frame as its effects.
#include <fstream>
#include <string>

#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/script_reader.h"

namespace {

// Script text is 8-bit; a name that is not valid in the file-name encoding
// keeps its bytes one to one.
wxString FileNameFromScript(const std::string& text) {
  wxString name(text.c_str(), *wxConvFileName);
  if (name.empty() && !text.empty()) name = wxString::From8BitData(text.c_str());
  return name;
}

// Works on its own canvas and on mainFrame only: mainCanvas is still null
// while the canvas constructor runs a start-up script.
class CanvasEffects : public ScriptEffects {
 public:
  explicit CanvasEffects(GvCanvas* canvas) : canvas_(canvas) {}
  void Render() override { canvas_->Render(); }
  void SaveImage(const std::string& fileName) override {
    if (mainFrame) mainFrame->SaveImage(FileNameFromScript(fileName), wxBITMAP_TYPE_PNG, false);
  }
  void UpdateProjection() override { canvas_->MoveView(0, 0, 0); }
  void Close() override {
    if (mainFrame) mainFrame->Close(true);
  }
  void Sleep(int milliseconds) override { wxMilliSleep(milliseconds); }

 private:
  GvCanvas* canvas_;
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
