// The main window: its menus, the one-field status line, its event table and
// the ways the window ends.
#include "viewer/gv_frame.h"

#include "scene/cubical_scene.h"
#include "viewer/gv_canvas.h"
#include "viewer/view_state.h"

GvFrame* mainFrame = nullptr;
GvCanvas* mainCanvas = nullptr;
const char* defaultStatusText = "This program uses wxWidgets and OpenGL.";

// clang-format off
wxBEGIN_EVENT_TABLE(GvFrame, wxFrame)
  EVT_MENU(ID_EXIT, GvFrame::OnQuit)
  EVT_MENU(ID_SAVE_BMP, GvFrame::OnSaveBmp)
  EVT_MENU(ID_SAVE_PNG, GvFrame::OnSavePng)
  EVT_MENU(ID_HELP_GENERAL, GvFrame::OnGeneralHelp)
  EVT_MENU(ID_HELP_SPECIFIC, GvFrame::OnSpecificHelp)
  EVT_MENU(ID_ABOUT, GvFrame::OnAbout)
  EVT_MENU(ID_WIREFRAME, GvFrame::OnWireframe)
  EVT_MENU(ID_FOG, GvFrame::OnFog)
  EVT_MENU(ID_PERSPECTIVE, GvFrame::OnPerspective)
  EVT_MENU(ID_BACKGROUND, GvFrame::OnBackground)
  EVT_MENU(ID_INFO_MAGNIFICATION, GvFrame::OnInfoMagnification)
  EVT_MENU(ID_INFO_KEYS, GvFrame::OnInfoKeys)
  EVT_MENU(ID_INFO_MOUSE, GvFrame::OnInfoMouse)
  EVT_MENU(ID_INFO_REFRESH, GvFrame::OnInfoRefresh)
  EVT_SIZE(GvFrame::OnSize)
  EVT_CHAR(GvFrame::OnChar)
  EVT_CLOSE(GvFrame::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

GvFrame::GvFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size) {
  // The frame is the program's only top-level window; it takes no parent.
  (void)parent;
  Create(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame");
  showMagnification = false;
  showKeys = false;
  showMouse = false;
  showRefresh = false;

  CreateStatusBar(1, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
  SetStatusText(defaultStatusText, 0);

  wxMenu* fileMenu = new wxMenu;
  fileMenu->Append(ID_SAVE_BMP, "Save &BMP", "Save the image to a BMP file", wxITEM_NORMAL);
  fileMenu->Append(ID_SAVE_PNG, "Save &PNG", "Save the image to a PNG file", wxITEM_NORMAL);
  fileMenu->AppendSeparator();
  fileMenu->Append(ID_EXIT, "E&xit", "Exit the program", wxITEM_NORMAL);

  // The option items show the view settings as they are now.
  wxMenu* optionsMenu = new wxMenu;
  optionsMenu->Append(ID_WIREFRAME, "&Wireframe", "Show the scene as wireframe", wxITEM_CHECK);
  optionsMenu->Check(ID_WIREFRAME, wireframe);
  optionsMenu->Append(ID_FOG, "&Fog", "Add the fog effect to the scene", wxITEM_CHECK);
  optionsMenu->Check(ID_FOG, fog);
  optionsMenu->Append(ID_PERSPECTIVE, "&Perspective", "Use perspective in the scene", wxITEM_CHECK);
  optionsMenu->Check(ID_PERSPECTIVE, perspective);
  optionsMenu->AppendSeparator();
  optionsMenu->Append(ID_BACKGROUND, "&Background", "Change background color", wxITEM_NORMAL);

  wxMenu* infoMenu = new wxMenu;
  infoMenu->Append(ID_INFO_MAGNIFICATION, "&Magnification", "Show the scaling exponent",
                   wxITEM_CHECK);
  infoMenu->Append(ID_INFO_KEYS, "&Keys", "Show the keys pressed", wxITEM_CHECK);
  infoMenu->Append(ID_INFO_MOUSE, "&Mouse", "Show the mouse position and status", wxITEM_CHECK);
  infoMenu->Append(ID_INFO_REFRESH, "&Refresh", "Show the screen refresh counter", wxITEM_CHECK);

  wxMenu* helpMenu = new wxMenu;
  helpMenu->Append(ID_HELP_GENERAL, "&General...", "Show general help information",
                   wxITEM_NORMAL);
  // The scene may bring no help of its own.
  if (specificHelpText != nullptr && specificHelpText[0] != '\0')
    helpMenu->Append(ID_HELP_SPECIFIC, "&Specific...", "Show specific help information",
                     wxITEM_NORMAL);
  helpMenu->AppendSeparator();
  helpMenu->Append(ID_ABOUT, "&About...", "About the program", wxITEM_NORMAL);

  wxMenuBar* menuBar = new wxMenuBar;
  menuBar->Append(fileMenu, "&File");
  menuBar->Append(optionsMenu, "&Options");
  menuBar->Append(infoMenu, "&Info");
  menuBar->Append(helpMenu, "&Help");
  SetMenuBar(menuBar);
}

void GvFrame::OnQuit(wxCommandEvent&) { Close(true); }

// Every close, forced or not, ends the window; it goes at the next idle time.
void GvFrame::OnClose(wxCloseEvent&) { Destroy(); }

// The canvas, the frame's only child window, fills the client area.
void GvFrame::OnSize(wxSizeEvent&) { Layout(); }

void GvFrame::ShowMagnification() {
  SetStatusText(wxString::Format("Magnification exponent = %.2f.", magnificationExponent), 0);
}
