// Saving the canvas's picture as a BMP or PNG file.
#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>

#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"

bool pngHandlerAdded = false;

namespace {

GvCanvas* FindCanvas(wxWindow* frame) {
  for (wxWindow* child : frame->GetChildren()) {
    if (GvCanvas* canvas = dynamic_cast<GvCanvas*>(child)) return canvas;
  }
  return nullptr;
}

void ShowNotSaved(wxWindow* parent, const char* text) {
  wxMessageBox(text, "Not saved", wxOK, parent);
}

}  // namespace

void GvFrame::SaveImage(const wxString& nameOrWildcard, int imageType, bool askUser) {
  if (!pngHandlerAdded) {
    wxImage::AddHandler(new wxPNGHandler);
    pngHandlerAdded = true;
  }

  wxString fileName = nameOrWildcard;
  if (askUser) {
    wxFileDialog dialog(this, "Save bitmap", "", "", nameOrWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    fileName = dialog.GetPath();
  }

  // The front buffer is undefined after a swap, so the picture is read from
  // the back buffer before its swap: a frame that a script has just drawn
  // and holds there, or else the picture drawn once more.
  GvCanvas* canvas = FindCanvas(this);
  if (canvas) {
    if (!canvas->frameHeld) canvas->DrawFrame();
    glReadBuffer(GL_BACK);
  }

  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const std::size_t width = viewport[2] > 0 ? static_cast<std::size_t>(viewport[2]) : 0;
  const std::size_t height = viewport[3] > 0 ? static_cast<std::size_t>(viewport[3]) : 0;

  const std::size_t rowBytes = 3 * width;
  const std::size_t stride = (rowBytes + 3) & ~static_cast<std::size_t>(3);
  const std::size_t size = stride * height;
  // The image takes the buffer over and frees it with free().
  unsigned char* buffer = static_cast<unsigned char*>(std::malloc(size));
  if (!buffer && size != 0) {
    ShowNotSaved(this, "Can't allocate memory for the bitmap.");
    return;
  }

  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  if (size != 0) {
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB,
                 GL_UNSIGNED_BYTE, buffer);
  }
  // The held frame is read: show it before any box can come up.
  if (canvas) canvas->PresentHeldFrame();

  // OpenGL pads every row to 4 bytes; the image wants them packed.
  if (stride != rowBytes) {
    for (std::size_t k = 1; k < height; ++k) {
      std::memmove(buffer + k * rowBytes, buffer + k * stride, rowBytes);
    }
  }

  // OpenGL delivers the bottom row first, the image wants the top row first.
  for (std::size_t k = 0; k + 1 + k < height; ++k) {
    unsigned char* top = buffer + k * rowBytes;
    std::swap_ranges(top, top + rowBytes, buffer + (height - 1 - k) * rowBytes);
  }

  // An image of zero width or height is never valid; it is not even built,
  // so the toolkit does not complain about the size.
  wxImage image;
  if (width > 0 && height > 0) {
    image.Create(static_cast<int>(width), static_cast<int>(height), buffer, false);
  }
  if (!image.IsOk()) {
    std::free(buffer);  // not adopted
    ShowNotSaved(this, "Cannot create a wxImage from raw data.");
    return;
  }

  // The file system would cut a name short at a NUL byte and write another
  // file: such a name cannot be created.
  bool saved = false;
  if (fileName.find(wxUniChar(0)) == wxString::npos) {
    // The box below is the one report of a failed save.
    wxLogNull noToolkitLog;
    saved = image.SaveFile(fileName, static_cast<wxBitmapType>(imageType));
  }
  if (!saved) ShowNotSaved(this, "Unable to save - an error occurred.");
}

void GvFrame::OnSaveBmp(wxCommandEvent&) {
  SaveImage("Bitmap files (*.bmp)|*.bmp|All files (*.*)|*.*", wxBITMAP_TYPE_BMP, true);
}

void GvFrame::OnSavePng(wxCommandEvent&) {
  SaveImage("PNG bitmap files (*.png)|*.png|All files (*.*)|*.*", wxBITMAP_TYPE_PNG, true);
}
