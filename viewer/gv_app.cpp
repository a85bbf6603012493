// Start-up and end of the run: the frame with a 480 x 480 client area, then
// the canvas over it, which reads the data and runs a start-up script.
#include "viewer/gv_app.h"

#include "scene/cubical_scene.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"

namespace {
constexpr int CLIENT_SIDE = 480;
}

bool GvApp::OnInit() {
  // The toolkit's own command-line parsing is not wanted: every argument
  // goes to the canvas's split of the command line.
  mainFrame = new GvFrame(nullptr, "OpenGL in wxWidgets", wxPoint(-1, -1),
                          wxSize(CLIENT_SIDE, CLIENT_SIDE));

  // The menu bar and the status bar take their share of the outer size;
  // grow the frame once by what the client area lacks.
  int cw = 0, ch = 0;
  mainFrame->GetClientSize(&cw, &ch);
  mainFrame->SetSize(-1, -1, CLIENT_SIDE + (CLIENT_SIDE - cw), CLIENT_SIDE + (CLIENT_SIDE - ch),
                     wxSIZE_AUTO);
  SetTopWindow(mainFrame);
  mainFrame->Show(true);

  int w = 0, h = 0;
  mainFrame->GetClientSize(&w, &h);
  GvCanvas* canvas = new GvCanvas(mainFrame, wxID_ANY, wxPoint(0, 0), wxSize(w, h), 0,
                                  "Gv Canvas", nullptr);
  mainCanvas = canvas;
  // The canvas is the frame's only child and handles the keys; GTK would
  // leave the focus nowhere until the first click.
  canvas->SetFocus();
  return true;
}

int GvApp::OnExit() {
  AppExit();
  return 0;
}
