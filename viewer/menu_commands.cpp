// The Options, Info and Help menus: view options, the background colour,
// what the status line reports, and the help boxes.
#include <wx/colordlg.h>

#include "scene/cubical_scene.h"
#include "viewer/colour_bytes.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

// The controls named here are handled by GvCanvas::OnMouse and GvCanvas::OnChar in navigation.cpp;
// a change to their keys or buttons needs this text changed with it.
const char* generalHelpText =
    "This program displays 3D objects with the use of OpenGL.\n"
    "Use left mouse button or arrows to rotate the figure,\n"
    "right mouse button or ADSW to move to the sides,\n"
    "middle mouse button or +/- to get closer/farther,\n"
    "hit Home or I for the initial viewing position,\n"
    "0 to reset rotation to zero, SPACE for fixed rotation.";

const char* aboutText =
    "This is a wxWidgets program that uses OpenGL\n"
    "Written by the developers of cubescope, 2026.\n"
    "\n"
    "";

namespace {

// The box is modal: the handler that opened it goes on only after the user dismisses it.
void ShowBox(GvFrame* frame, const char* text, const char* title) {
  wxMessageBox(text, title, wxOK | wxICON_INFORMATION, frame);
}

}  // namespace

// The toolkit flips the check mark before it sends the event, so IsChecked gives the new state.
// Refresh only marks the canvas as out of date; the drawing follows with a later paint event.
void GvFrame::OnWireframe(wxCommandEvent& event) {
  wireframe = event.IsChecked();
  mainCanvas->Refresh(true, nullptr);
}

void GvFrame::OnFog(wxCommandEvent& event) {
  fog = event.IsChecked();
  mainCanvas->Refresh(true, nullptr);
}

void GvFrame::OnPerspective(wxCommandEvent& event) {
  perspective = event.IsChecked();
  // Wireframe and fog need only a repaint; a change of perspective also has to go through the
  // projection, and does so before the repaint is requested.
  mainCanvas->UpdateProjection();
  mainCanvas->Refresh(true, nullptr);
}

void GvFrame::OnBackground(wxCommandEvent&) {
  wxColourData data;
  // The dialog opens on the present colour. The 255 is the opacity of the dialog's sample and is
  // not copied back.
  data.SetColour(wxColour(ColourByteFromComponent(backgroundColor[0]),
                          ColourByteFromComponent(backgroundColor[1]),
                          ColourByteFromComponent(backgroundColor[2]), 255));
  wxColourDialog* dialog = new wxColourDialog(this, &data);
  // Cancelling leaves the colour as it was and asks for no repaint.
  if (dialog->ShowModal() == wxID_OK) {
    const wxColour picked = dialog->GetColourData().GetColour();
    // The alpha of the background is never changed.
    backgroundColor[0] = ComponentFromColourByte(picked.Red());
    backgroundColor[1] = ComponentFromColourByte(picked.Green());
    backgroundColor[2] = ComponentFromColourByte(picked.Blue());
    mainCanvas->Refresh(true, nullptr);
  }
  // Reached after OK and Cancel alike, so the heap-allocated dialog is released either way.
  dialog->Destroy();
}

// The exponent is known at any moment, so switching this on writes the status line at once.
void GvFrame::OnInfoMagnification(wxCommandEvent& event) {
  showMagnification = event.IsChecked();
  if (showMagnification)
    ShowMagnification();
  else
    SetStatusText(defaultStatusText, 0);
}

// Keys, Mouse and Refresh show nothing until their next event; switching any
// of them off puts the resting text back whatever else is on.
void GvFrame::OnInfoKeys(wxCommandEvent& event) {
  showKeys = event.IsChecked();
  if (!showKeys) SetStatusText(defaultStatusText, 0);
}

void GvFrame::OnInfoMouse(wxCommandEvent& event) {
  showMouse = event.IsChecked();
  if (!showMouse) SetStatusText(defaultStatusText, 0);
}

void GvFrame::OnInfoRefresh(wxCommandEvent& event) {
  showRefresh = event.IsChecked();
  if (!showRefresh) SetStatusText(defaultStatusText, 0);
}

void GvFrame::OnGeneralHelp(wxCommandEvent&) { ShowBox(this, generalHelpText, "General Help"); }

// GvFrame's constructor adds this menu item only when the text is neither null nor empty, so no
// check is needed here.
void GvFrame::OnSpecificHelp(wxCommandEvent&) {
  ShowBox(this, specificHelpText, "Specific Help");
}

void GvFrame::OnAbout(wxCommandEvent&) { ShowBox(this, aboutText, "About the Program"); }
