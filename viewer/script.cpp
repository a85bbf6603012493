// Not written yet: an empty interpreter so the canvas links.
#include "viewer/gv_canvas.h"

void GvCanvas::RunScript(const wxString&) {}
