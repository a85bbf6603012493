// The harness's readers of the screen: X requests on a connection of their
// own, apart from the toolkit's. Kept apart from the rest of the harness,
// whose names Xlib's macros (Status, None) would clash with.
#include "tests/viewer/gui_test.h"

#include <wx/utils.h>

#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

ScreenReader::ScreenReader() : display(XOpenDisplay(nullptr)) {}

ScreenReader::~ScreenReader() {
  if (display) XCloseDisplay(static_cast<Display*>(display));
}

std::uint32_t ScreenReader::PixelAt(const wxPoint& p) {
  const Picture pixel = Area(wxRect(p, wxSize(1, 1)));
  return pixel.width == 1 ? pixel.At(0, 0) : 0xFFFFFFFFu;  // no colour: nothing read
}

Picture ScreenReader::Area(const wxRect& area) {
  Picture picture;
  Display* x = static_cast<Display*>(display);
  if (x == nullptr || area.IsEmpty()) return picture;
  // The root window's picture is the screen's, its children's included.
  XImage* image = XGetImage(x, DefaultRootWindow(x), area.x, area.y, area.width, area.height,
                            AllPlanes, ZPixmap);
  if (image == nullptr) return picture;
  picture.width = area.width;
  picture.height = area.height;
  picture.rgb.reserve(static_cast<std::size_t>(area.width) * area.height * 3);
  for (int row = 0; row < area.height; ++row)
    for (int column = 0; column < area.width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row);  // 24-bit TrueColor
      picture.rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
      picture.rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
      picture.rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
  XDestroyImage(image);
  return picture;
}

// Read from the X server itself: the toolkit's screen device context gives
// back the picture of its first read on every later one.
Picture CanvasOnScreen() {
  if (mainCanvas == nullptr) return Picture();
  // What the toolkit and the swaps have sent is on screen before the read.
  XSync(wxGetX11Display(), False);
  const double scale = mainCanvas->GetContentScaleFactor();
  const wxPoint origin = mainCanvas->ClientToScreen(wxPoint(0, 0));
  ScreenReader screen;
  return screen.Area(wxRect(wxPoint(static_cast<int>(origin.x * scale),
                                    static_cast<int>(origin.y * scale)),
                            mainCanvas->DeviceSize(mainCanvas->GetClientSize())));
}
