// Not written yet: empty handlers so the canvas links.
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"

void GvCanvas::OnMouse(wxMouseEvent&) {}
void GvCanvas::OnChar(wxKeyEvent& event) { event.Skip(); }
void GvFrame::OnChar(wxKeyEvent&) {}
