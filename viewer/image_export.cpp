// Not written yet: empty handlers so the frame links.
#include "viewer/gv_frame.h"

bool pngHandlerAdded = false;
void GvFrame::SaveImage(const wxString&, int, bool) {}
void GvFrame::OnSaveBmp(wxCommandEvent&) {}
void GvFrame::OnSavePng(wxCommandEvent&) {}
