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
#include "viewer/command_line.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

// clang-format off
wxBEGIN_EVENT_TABLE(GvCanvas, wxGLCanvas)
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

// Two coloured directional lights for the solid view; the wireframe view is
// lit by a white ambient light alone.
static const GLfloat light0Ambient[4] = {0.0f, 0.2f, 0.3f, 1.0f};
static const GLfloat light0Diffuse[4] = {0.3f, 0.3f, 0.5f, 1.0f};
static const GLfloat light0Specular[4] = {0.3f, 0.3f, 1.0f, 1.0f};
static const GLfloat light0Position[4] = {0.0f, 1.0f, 1.5f, 0.0f};
static const GLfloat light1Ambient[4] = {0.3f, 0.1f, 0.0f, 1.0f};
static const GLfloat light1Diffuse[4] = {0.5f, 0.3f, 0.3f, 1.0f};
static const GLfloat light1Specular[4] = {1.0f, 0.3f, 0.3f, 1.0f};
static const GLfloat light1Position[4] = {1.5f, 1.0f, 0.0f, 0.0f};
static const GLfloat light7Ambient[4] = {1.0f, 1.0f, 1.0f, 1.0f};

static const GLfloat fogColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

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
  // copies that live until the scene has read them.
  std::vector<std::string> given;
  std::vector<const char*> entries;
  for (int i = 0; i < wxTheApp->argc; ++i)
    given.push_back(std::string(wxTheApp->argv[i].mb_str(*wxConvFileName)));
  for (const std::string& s : given) entries.push_back(s.c_str());
  CommandLine line = SplitCommandLine(static_cast<int>(entries.size()), entries.data());
  scriptName = wxString(line.scriptName.c_str(), *wxConvFileName);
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
  glViewport(0, 0, size.GetWidth(), size.GetHeight());

  glEnable(GL_LIGHTING);
  // The model-view matrix is still the identity: the lights stay fixed
  // relative to the viewer and do not turn with the scene.
  glLightfv(GL_LIGHT0, GL_AMBIENT, light0Ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, light0Diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, light0Specular);
  glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT1, GL_AMBIENT, light1Ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, light1Diffuse);
  glLightfv(GL_LIGHT1, GL_SPECULAR, light1Specular);
  glLightfv(GL_LIGHT1, GL_POSITION, light1Position);
  glEnable(GL_LIGHT1);
  glLightfv(GL_LIGHT7, GL_AMBIENT, light7Ambient);
  glDisable(GL_LIGHT7);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_COLOR_MATERIAL);
  // Whether fog is on is decided at every frame.
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogf(GL_FOG_DENSITY, 0.4f);
  glFogfv(GL_FOG_COLOR, fogColor);

  AppInit(static_cast<int>(line.arguments.size()), list.data());
  list.clear();
  line.arguments.clear();

  ResetRotation();
  // A script starts from the unrotated view.
  if (scriptName.empty()) RotateView(37, 22, 0);
  SetProjection(size.GetWidth(), size.GetHeight());

  sceneReady = true;
  // A paint that came while the window was being realised was not drawn.
  if (paintHeldBack) Refresh(true, nullptr);

  if (!scriptName.empty()) RunScript(scriptName);
}

GvCanvas::~GvCanvas() {
  delete context;
  context = nullptr;
}

void GvCanvas::DrawFrame() {
  SetCurrent(*context);
  glClearColor(backgroundColor[0], backgroundColor[1], backgroundColor[2], backgroundColor[3]);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // SetProjection leaves the model-view matrix selected.
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, 0.75f);
  glMultMatrixf(rotationMatrix);

  if (wireframe) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_LIGHT7);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
  } else {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHT7);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
  }
  if (fog)
    glEnable(GL_FOG);
  else
    glDisable(GL_FOG);
  // Wireframe shows the far sides too; solid cubes hide their back faces.
  if (wireframe)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);

  AppDraw();
  glFinish();
}

// Outside a paint event this draws and swaps without a paint device
// context, which the toolkit allows only inside paint handlers.
void GvCanvas::Render() {
  DrawFrame();
  SwapBuffers();
}

void GvCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!sceneReady) {
    paintHeldBack = true;
    return;
  }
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
  int w = 0, h = 0;
  GetClientSize(&w, &h);
  SetCurrent(*context);
  glViewport(0, 0, w, h);
  SetProjection(w, h);
  if (mainFrame->showMagnification)
    mainFrame->SetStatusText(
        wxString::Format("Magnification exponent = %.2f.", magnificationExponent), 0);
}

void GvCanvas::MoveView(int dz, int dx, int dy) {
  if (dz != 0) magnificationExponent += dz * 0.01;
  if (dx != 0 || dy != 0) {
    const float s = static_cast<float>(std::exp(-6.0 - magnificationExponent));
    if (dx != 0) panX += dx * s;
    if (dy != 0) panY -= dy * s;
  }
  UpdateProjection();
}

// Each paint clears the whole client area, so the toolkit never erases it.
void GvCanvas::OnEraseBackground(wxEraseEvent&) {}

void GvCanvas::RotateView(int dx, int dy, float degrees) { ::RotateView(dx, dy, degrees); }
