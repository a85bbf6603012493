// Turning, moving and zooming the view with the mouse and the keyboard.
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

namespace {

// The drag state: where the previous mouse event was and which buttons it
// carried. A movement counts only for a button that was already down at the
// previous event, so a press never moves the view.
int lastMouseX = 0;
int lastMouseY = 0;
bool leftDragging = false;
bool rightDragging = false;
bool middleDragging = false;

const char* ButtonState(bool down) { return down ? "down" : "up"; }

}  // namespace

void GvCanvas::OnMouse(wxMouseEvent& event) {
  const int x = event.GetX();
  const int y = event.GetY();
  const bool left = event.LeftIsDown();
  const bool right = event.RightIsDown();
  const bool middle = event.MiddleIsDown();

  if (mainFrame->showMouse) {
    wxString text;
    text.Printf("Mouse: %d, %d. Buttons: left is %s, right is %s, middle is %s.", x, y,
                ButtonState(left), ButtonState(right), ButtonState(middle));
    mainFrame->SetStatusText(text, 0);
  }

  // The toolkit gives the focus on a click only to windows that pass the
  // click on, which this handler never does; take it here so that keys
  // reach the canvas after the user clicks into it.
  if ((left || right || middle) && FindFocus() != this) SetFocus();

  bool changed = false;
  const int dx = x - lastMouseX;
  const int dy = y - lastMouseY;

  // Left: rotation about the screen's axes, the same turn as RotateView
  // gives for a pixel movement.
  if (!left) {
    leftDragging = false;
  } else if (!leftDragging) {
    leftDragging = true;
  } else if (dx != 0 || dy != 0) {
    RotateView(dx, dy, 0.0f);
    changed = true;
  }

  // Right: pan. The rotation above and this pan both use the magnification
  // that the event found.
  if (!right) {
    rightDragging = false;
  } else if (!rightDragging) {
    rightDragging = true;
  } else if (dx != 0 || dy != 0) {
    const float step = PanStep();
    if (dx != 0) panX = panX + dx * step;
    if (dy != 0) panY = panY - dy * step;
    UpdateProjection();
    changed = true;
  }

  // Middle: zoom by vertical movement only; moving up zooms in.
  if (!middle) {
    middleDragging = false;
  } else if (!middleDragging) {
    middleDragging = true;
  } else if (dy != 0) {
    magnificationExponent += (lastMouseY - y) * 0.01;
    UpdateProjection();
    changed = true;
  }

  lastMouseX = x;
  lastMouseY = y;
  if (changed) Refresh(true, nullptr);
}

void GvCanvas::OnChar(wxKeyEvent& event) {
  const int code = event.GetKeyCode();

  if (mainFrame->showKeys) {
    // Codes above 255 show the character of their low byte.
    wxString text;
    text.Printf("Key: %d (%c).", code, wxUniChar(static_cast<unsigned>(code) & 0xFFu));
    mainFrame->SetStatusText(text, 0);
  }

  // Keys with Alt are the menu bar's mnemonics (Alt+I opens Info), not
  // the key table's letters.
  if (event.AltDown()) {
    event.Skip();
    return;
  }

  const float step = PanStep();
  switch (code) {
    case WXK_ESCAPE:
      // Straight to destruction: no close event is sent.
      parentFrame->Destroy();
      return;
    case WXK_SPACE:
    case WXK_RIGHT:
      RotateView(1, 0, 7.5f);
      break;
    case WXK_LEFT:
      RotateView(-1, 0, 7.5f);
      break;
    case WXK_UP:
      RotateView(0, -1, 7.5f);
      break;
    case WXK_DOWN:
      RotateView(0, 1, 7.5f);
      break;
    case '+':
      magnificationExponent += 0.1;
      UpdateProjection();
      break;
    case '-':
      magnificationExponent -= 0.1;
      UpdateProjection();
      break;
    // The pan keys move as far as a 15-pixel right drag.
    case 'a':
    case 'A':
      panX = panX - 15 * step;
      UpdateProjection();
      break;
    case 'd':
    case 'D':
      panX = panX + 15 * step;
      UpdateProjection();
      break;
    case 'w':
    case 'W':
      panY = panY + 15 * step;
      UpdateProjection();
      break;
    case 's':
    case 'S':
      panY = panY - 15 * step;
      UpdateProjection();
      break;
    case '0':
    case WXK_HOME:
    case 'i':
    case 'I':
      panX = 0;
      panY = 0;
      magnificationExponent = 0;
      UpdateProjection();
      ResetRotation();
      if (code != '0') RotateView(INITIAL_VIEW_DX, INITIAL_VIEW_DY, 0.0f);  // the initial view
      break;
    case 'p':
      // The script repaints only when it says so.
      if (!scriptName.empty()) RunScript(scriptName);
      return;
    default:
      event.Skip();
      return;
  }
  Refresh(true, nullptr);
}

void GvFrame::OnChar(wxKeyEvent& event) {
  // Keys can reach the frame before the canvas is stored; those are dropped.
  if (mainCanvas) mainCanvas->OnChar(event);
}
