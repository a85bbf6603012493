// In-process harness for tests of the real frame and canvas: starts the
// toolkit and the real GvApp, pumps its events, sends menu commands, reads
// the status line and pictures back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

// Starts the viewer as if run with these arguments (args[0] is the program
// name; an empty list stands for the program name alone): sets the
// toolkit's argc/argv, creates the real GvApp and runs its OnInit, so
// mainFrame and mainCanvas are the real ones. Returns false when OnInit
// returned false or an exception escaped it (the exception's what(), or the
// TextException's text, is kept for StartupError). Call at most once per
// process.
bool StartViewer(const std::vector<std::string>& args);

// Text of the exception that escaped OnInit; empty when none did.
std::string StartupError();

// Processes window-system events, the toolkit's pending events and idle
// time until a few rounds in a row find nothing to do, so that paints,
// size events and the deletion of destroyed windows have happened.
void PumpEvents();

// The text of the main frame's status line.
wxString Status();

// Sends the menu command id to the main frame as the toolkit does after a
// click, a check item with its new state; true when a handler took it.
// What the command queues waits for the next PumpEvents.
bool SendMenuCommand(int id, bool checked = false);

// True while the main frame exists (it has not been deleted yet).
bool ViewerStillRunning();

// True when the main frame has been destroyed but not yet deleted (it goes
// at the next idle time).
bool FrameDestroyPending();

// Paint events that have reached the canvas since the process started,
// counted by an event filter of the harness, apart from the canvas's own
// count: what the toolkit delivered, drawn or not.
int CanvasPaintEvents();

// An RGB picture, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

  // Pixel (x, y) with y counted from the top; red, green, blue in 0..255.
  std::uint32_t At(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
  }
  // Number of pixels that differ from the colour 0xRRGGBB.
  int CountOtherThan(std::uint32_t colour) const;
  // Number of distinct colours in the picture.
  int DistinctColours() const;
};

// Draws one frame with GvCanvas::DrawFrame and reads the back buffer of the
// whole viewport: what the next swap shows.
Picture RenderCanvas();

// Reads what the X server shows of the canvas window right now, in device
// pixels.
Picture CanvasOnScreen();

// Reads what the X server shows on an X connection of its own, apart from
// the toolkit's: a thread of its own can watch the screen with it while the
// main thread is busy (in a script's delay, say). One reader per thread.
class ScreenReader {
 public:
  ScreenReader();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
  // The colour 0xRRGGBB of the screen pixel at p.
  std::uint32_t PixelAt(const wxPoint& p);
  // The screen's pixels in area; an empty picture when none can be read.
  Picture Area(const wxRect& area);

 private:
  void* display;  // the connection, an Xlib Display
};

// The picture in a file of the given type; an empty one (width 0) when the
// file cannot be read as that type.
Picture LoadPicture(const std::string& path, wxBitmapType type);
