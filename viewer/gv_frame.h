// The main window: menus, the one-field status line, and the frame's handlers.
#pragma once

#include <wx/wx.h>

class GvCanvas;

// Menu identifiers.
enum {
  ID_EXIT = 1,
  ID_SAVE_BMP = 2,
  ID_SAVE_PNG = 3,
  ID_ABOUT = 4,
  ID_HELP_GENERAL = 5,
  ID_HELP_SPECIFIC = 6,
  ID_WIREFRAME = 7,
  ID_FOG = 8,
  ID_PERSPECTIVE = 9,
  ID_BACKGROUND = 10,
  ID_INFO_MAGNIFICATION = 11,
  ID_INFO_KEYS = 12,
  ID_INFO_MOUSE = 13,
  ID_INFO_REFRESH = 14,
};

class GvFrame : public wxFrame {
 public:
  GvFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size);

  // The Info menu's switches: what the status line reports.
  bool showMagnification;
  bool showKeys;
  bool showMouse;
  bool showRefresh;

  // Exit and window handling (gv_frame.cpp).
  void OnQuit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSize(wxSizeEvent& event);

  // Image export (image_export.cpp). With askUser, nameOrWildcard is the
  // save dialog's wildcard; otherwise it is the file name.
  void SaveImage(const wxString& nameOrWildcard, int imageType, bool askUser);
  void OnSaveBmp(wxCommandEvent& event);
  void OnSavePng(wxCommandEvent& event);

  // Options, Info and Help menus (menu_commands.cpp).
  void OnGeneralHelp(wxCommandEvent& event);
  void OnSpecificHelp(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnWireframe(wxCommandEvent& event);
  void OnFog(wxCommandEvent& event);
  void OnPerspective(wxCommandEvent& event);
  void OnBackground(wxCommandEvent& event);
  void OnInfoMagnification(wxCommandEvent& event);
  void OnInfoKeys(wxCommandEvent& event);
  void OnInfoMouse(wxCommandEvent& event);
  void OnInfoRefresh(wxCommandEvent& event);

  // Writes "Magnification exponent = %.2f." with the present exponent into
  // the status line (gv_frame.cpp).
  void ShowMagnification();

  // Keys that reach the frame go to the canvas (navigation.cpp).
  void OnChar(wxKeyEvent& event);

  wxDECLARE_EVENT_TABLE();
};

// Set by GvApp::OnInit: the frame right after its constructor, the canvas
// only after the canvas constructor (and a start-up script) has returned.
extern GvFrame* mainFrame;
extern GvCanvas* mainCanvas;

extern const char* defaultStatusText;  // the status line's resting text
extern const char* generalHelpText;    // menu_commands.cpp
extern const char* aboutText;          // menu_commands.cpp
extern bool pngHandlerAdded;           // image_export.cpp
