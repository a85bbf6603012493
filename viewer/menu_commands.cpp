// Not written yet: empty handlers so the frame links.
#include "viewer/gv_frame.h"

const char* generalHelpText = "";
const char* aboutText = "";
void GvFrame::OnGeneralHelp(wxCommandEvent&) {}
void GvFrame::OnSpecificHelp(wxCommandEvent&) {}
void GvFrame::OnAbout(wxCommandEvent&) {}
void GvFrame::OnWireframe(wxCommandEvent&) {}
void GvFrame::OnFog(wxCommandEvent&) {}
void GvFrame::OnPerspective(wxCommandEvent&) {}
void GvFrame::OnBackground(wxCommandEvent&) {}
void GvFrame::OnInfoMagnification(wxCommandEvent&) {}
void GvFrame::OnInfoKeys(wxCommandEvent&) {}
void GvFrame::OnInfoMouse(wxCommandEvent&) {}
void GvFrame::OnInfoRefresh(wxCommandEvent&) {}
