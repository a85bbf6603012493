// The OpenGL canvas: start-up below the window (command line, fixed OpenGL
// state, the scene, the initial view, a start-up script), painting, size
// changes, and the zoom and pan step.
#include "viewer/gv_canvas.h"

#include <cmath>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <wx/evtloop.h>

#include "scene/cubical_scene.h"
#include "viewer/canvas_drawing.h"
#include "viewer/command_line.h"
#include "viewer/gv_frame.h"
#include "viewer/toolkit_arguments.h"
#include "viewer/view_state.h"

// clang-format off
wxBEGIN_EVENT_TABLE(GvCanvas, wxGLCanvas)
  // The thirteen mouse events one by one: the toolkit's EVT_MOUSE_EVENTS also
  // binds the extra buttons and the magnify gesture, which the canvas leaves
  // to the toolkit.
  EVT_LEFT_DOWN(GvCanvas::OnMouse)
  EVT_LEFT_UP(GvCanvas::OnMouse)
  EVT_MIDDLE_DOWN(GvCanvas::OnMouse)
  EVT_MIDDLE_UP(GvCanvas::OnMouse)
  EVT_RIGHT_DOWN(GvCanvas::OnMouse)
  EVT_RIGHT_UP(GvCanvas::OnMouse)
  EVT_MOTION(GvCanvas::OnMouse)
  EVT_LEFT_DCLICK(GvCanvas::OnMouse)
  EVT_MIDDLE_DCLICK(GvCanvas::OnMouse)
  EVT_RIGHT_DCLICK(GvCanvas::OnMouse)
  EVT_LEAVE_WINDOW(GvCanvas::OnMouse)
  EVT_ENTER_WINDOW(GvCanvas::OnMouse)
  EVT_MOUSEWHEEL(GvCanvas::OnMouse)
  EVT_PAINT(GvCanvas::OnPaint)
  EVT_SIZE(GvCanvas::OnSize)
  EVT_CHAR(GvCanvas::OnChar)
  EVT_ERASE_BACKGROUND(GvCanvas::OnEraseBackground)
wxEND_EVENT_TABLE()
// clang-format on

// What the canvas needs of its pixel format. The toolkit's own default
// here comes without a depth buffer, so it is asked for explicitly.
static const int defaultPixelFormat[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

GvCanvas::GvCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name, int* attribList)
    : wxGLCanvas(parent, id, attribList != nullptr ? attribList : defaultPixelFormat, pos, size,
                 style, name, wxNullPalette),
      parentFrame(parent),
      context(nullptr) {
  context = new wxGLContext(this);
  scriptName = wxString();
  parentFrame->Show(true);

  // The "--script" option is the canvas's; the rest goes to the scene as
  // copies that live until the scene has read them. Names are the process's
  // own bytes, less the options that the toolkit took for itself.
  std::vector<std::string> given = ArgumentsLeftByTheToolkit();
  std::vector<const char*> entries;
  for (const std::string& s : given) entries.push_back(s.c_str());
  CommandLine line = SplitCommandLine(static_cast<int>(entries.size()), entries.data());
  scriptName = wxString::From8BitData(line.scriptName.data(), line.scriptName.size());
  std::vector<char*> list;
  for (std::string& s : line.arguments) list.push_back(&s[0]);
  list.push_back(nullptr);

  // GTK realises the new window only while it handles events; the context
  // can be made current only on a realised window. Only window notifications
  // are handled here (input waits for the event loop), and paints that
  // arrive meanwhile are held back until the scene is ready.
  {
    wxEventLoopGuarantor loop;  // start-up runs before the event loop
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
  }

  SetCurrent(*context);
  // OpenGL works in device pixels, which a scaled screen multiplies.
  const wxSize device = DeviceSize(size);
  glViewport(0, 0, device.GetWidth(), device.GetHeight());

  // The model-view matrix is still the identity of the new context.
  SetFixedCanvasState();

  AppInit(static_cast<int>(line.arguments.size()), list.data());
  list.clear();
  line.arguments.clear();

  ResetRotation();
  // A script starts from the unrotated view.
  if (scriptName.empty()) RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0);
  SetProjection(device.GetWidth(), device.GetHeight());

  sceneReady = true;
  const long framesBefore = canvasFramesDrawn;
  if (!scriptName.empty()) RunScript(scriptName);
  // A paint that came while the window was being realised was not drawn;
  // a start-up script that painted or saved has drawn since.
  if (paintHeldBack && canvasFramesDrawn == framesBefore) Refresh(true, nullptr);
}

GvCanvas::~GvCanvas() {
  delete context;
  context = nullptr;
}

void GvCanvas::DrawFrame() {
  SetCurrent(*context);
  DrawCanvasFrame();
}

// Outside a paint event this draws and swaps without a paint device
// context, which the toolkit allows only inside paint handlers.
void GvCanvas::Render() {
  DrawFrame();
  SwapBuffers();
  frameHeld = false;
}

void GvCanvas::DrawAndHold() {
  PresentHeldFrame();
  DrawFrame();
  frameHeld = true;
}

void GvCanvas::PresentHeldFrame() {
  if (!frameHeld) return;
  SetCurrent(*context);
  SwapBuffers();
  frameHeld = false;
}

// Destroy only marks the frame; it stays on screen until the next idle
// time, and the paints queued meanwhile would each draw for nobody.
bool GvCanvas::CloseAccepted() const {
  return parentFrame->IsBeingDeleted() || wxTheApp->IsScheduledForDestruction(parentFrame);
}

wxSize GvCanvas::DeviceSize(const wxSize& size) const {
  const double scale = GetContentScaleFactor();
  return wxSize(static_cast<int>(std::lround(size.GetWidth() * scale)),
                static_cast<int>(std::lround(size.GetHeight() * scale)));
}

void GvCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // A paint held back during start-up counts too; start-up asks for
  // another one once the scene is ready.
  if (!sceneReady)
    paintHeldBack = true;
  else if (!CloseAccepted())
    Render();
  ++repaintCount;
  if (mainFrame->showRefresh)
    mainFrame->SetStatusText(wxString::Format("Repaint window: %d", repaintCount), 0);
}

void GvCanvas::OnSize(wxSizeEvent&) {
  // Until start-up has set the viewport and the projection there is
  // nothing to renew, and the context may not be current yet.
  if (!sceneReady) return;
  UpdateProjection();
  Refresh(true, nullptr);
}

void GvCanvas::UpdateProjection() {
  const wxSize device = DeviceSize(GetClientSize());
  SetCurrent(*context);
  glViewport(0, 0, device.GetWidth(), device.GetHeight());
  SetProjection(device.GetWidth(), device.GetHeight());
  if (mainFrame->showMagnification) mainFrame->ShowMagnification();
}

void GvCanvas::MoveView(int dz, int dx, int dy) {
  if (dz != 0) magnificationExponent += dz * 0.01;
  if (dx != 0 || dy != 0) {
    const float s = PanStep();
    if (dx != 0) panX += dx * s;
    if (dy != 0) panY -= dy * s;
  }
  UpdateProjection();
}

// Each paint clears the whole client area, so the toolkit never erases it.
void GvCanvas::OnEraseBackground(wxEraseEvent&) {}

void GvCanvas::RotateView(int dx, int dy, float degrees) { ::RotateView(dx, dy, degrees); }
