// The application object: builds the frame and the canvas at start-up and
// hands the end of the run to the scene.
#pragma once

#include <wx/wx.h>

class GvApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
  // An exception that escapes start-up ends the program quietly; the
  // toolkit's default would print a message first.
  void OnUnhandledException() override {}
};

wxDECLARE_APP(GvApp);
