// The real frame and canvas in process: menus, status line, client size,
// painting, size changes, the zoom and pan step, and the ways out.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/wx.h>

#include "tests/viewer/gui_test.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

TEST(Window, StartsWithA480By480Canvas) {
  ASSERT_TRUE(StartViewer({"cubescope"}));
  PumpEvents();
  ASSERT_NE(mainCanvas, nullptr);
  EXPECT_EQ(mainFrame->GetClientSize(), wxSize(480, 480));
  EXPECT_EQ(mainCanvas->GetClientSize(), wxSize(480, 480));
  const Picture p = RenderCanvas();
  EXPECT_EQ(p.width, 480);
  EXPECT_GT(p.CountOtherThan(0x000000), 1000);
  const Picture s = CanvasOnScreen();
  EXPECT_EQ(s.width, 480);
  EXPECT_GT(s.CountOtherThan(0x000000), 1000);
}
