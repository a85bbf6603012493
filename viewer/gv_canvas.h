// The OpenGL canvas: owns the one rendering context, paints the scene and
// turns mouse, key and size events into view state.
#pragma once

#include <wx/glcanvas.h>
#include <wx/wx.h>

class GvCanvas : public wxGLCanvas {
 public:
  GvCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
           long style, const wxString& name, int* attribList);
  ~GvCanvas() override;

  wxString scriptName;     // from "--script"; empty when none was named
  wxWindow* parentFrame;   // the main frame; Esc destroys it
  wxGLContext* context;    // the process's one rendering context, owned

  // False until start-up has made the context current and prepared the
  // scene; paints before that are held back and drawn once it is ready.
  bool sceneReady = false;
  bool paintHeldBack = false;

  // True while the back buffer holds a frame that a script drew and that
  // is not shown yet: a save reads that frame instead of drawing again.
  bool frameHeld = false;

  // Painting and projection (gv_canvas.cpp).
  void Render();            // draws one frame and presents it
  void DrawFrame();         // draws one frame into the back buffer, no swap
  void DrawAndHold();       // draws one frame into the back buffer and holds it
  void PresentHeldFrame();  // shows a held frame; nothing when none is held
  bool CloseAccepted() const;  // the frame is going: nothing is drawn any more
  wxSize DeviceSize(const wxSize& size) const;  // window pixels to device pixels
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void UpdateProjection();
  void MoveView(int dz, int dx, int dy);
  void RotateView(int dx, int dy, float degrees);

  // Mouse and keys (navigation.cpp).
  void OnMouse(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);

  // The script interpreter (script.cpp).
  void RunScript(const wxString& fileName);

  wxDECLARE_EVENT_TABLE();
};
