// The Options, Info and Help menus on the real frame: menu events through
// the frame's event table, modal boxes answered through the dialog hook.
#include <dlfcn.h>

#include <string>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/wx.h>

#include "scene/cubical_scene.h"
#include "tests/viewer/gui_test.h"
#include "tests/viewer/modal_answers.h"
#include "viewer/gv_canvas.h"
#include "viewer/gv_frame.h"
#include "viewer/view_state.h"

namespace {

// Chooses a menu item, a check item with its new state, and lets the
// toolkit paint. Returns the paints that followed.
int Menu(int id, bool checked = false) {
  const int before = repaintCount;
  SendMenuCommand(id, checked);
  PumpEvents();
  return repaintCount - before;
}

// Row 3, column 2 of the projection: -1 for a perspective frustum, 0 for
// an orthographic box.
float ProjectionPerspectiveTerm() {
  mainCanvas->SetCurrent(*mainCanvas->context);
  GLfloat m[16];
  glGetFloatv(GL_PROJECTION_MATRIX, m);
  return m[11];
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    StartViewer({});
    ASSERT_NE(mainCanvas, nullptr);
    PumpEvents();
  }
};

// The identifiers are fixed numbers, and each is the item of its label in
// the real menu bar.
TEST_F(Menus, IdentifiersHaveTheirNumbersAndTheirItems) {
  struct Item {
    int id;
    int number;
    const char* label;
  };
  const Item items[] = {
      {ID_EXIT, 1, "E&xit"},
      {ID_SAVE_BMP, 2, "Save &BMP"},
      {ID_SAVE_PNG, 3, "Save &PNG"},
      {ID_ABOUT, 4, "&About..."},
      {ID_HELP_GENERAL, 5, "&General..."},
      {ID_HELP_SPECIFIC, 6, "&Specific..."},
      {ID_WIREFRAME, 7, "&Wireframe"},
      {ID_FOG, 8, "&Fog"},
      {ID_PERSPECTIVE, 9, "&Perspective"},
      {ID_BACKGROUND, 10, "&Background"},
      {ID_INFO_MAGNIFICATION, 11, "&Magnification"},
      {ID_INFO_KEYS, 12, "&Keys"},
      {ID_INFO_MOUSE, 13, "&Mouse"},
      {ID_INFO_REFRESH, 14, "&Refresh"},
  };
  for (const Item& item : items) {
    EXPECT_EQ(item.id, item.number) << item.label;
    wxMenuItem* found = mainFrame->GetMenuBar()->FindItem(item.number);
    ASSERT_NE(found, nullptr) << item.label;
    EXPECT_EQ(found->GetItemLabel(), item.label);
  }
}

TEST_F(Menus, OptionsFollowTheCheckState) {
  struct Case {
    int id;
    bool* flag;
    const char* name;
  };
  const Case cases[] = {{ID_WIREFRAME, &wireframe, "wireframe"},
                        {ID_FOG, &fog, "fog"},
                        {ID_PERSPECTIVE, &perspective, "perspective"}};
  for (const Case& c : cases) {
    for (bool checked : {true, false, true}) {
      EXPECT_GT(Menu(c.id, checked), 0) << c.name;
      EXPECT_EQ(*c.flag, checked) << c.name;
    }
  }
}

TEST_F(Menus, PerspectiveRenewsTheProjection) {
  EXPECT_EQ(ProjectionPerspectiveTerm(), -1.0f);
  Menu(ID_PERSPECTIVE, false);
  EXPECT_EQ(ProjectionPerspectiveTerm(), 0.0f);
  Menu(ID_PERSPECTIVE, true);
  EXPECT_EQ(ProjectionPerspectiveTerm(), -1.0f);

  mainFrame->showMagnification = true;
  magnificationExponent = 0.25;
  mainFrame->SetStatusText("other", 0);
  Menu(ID_PERSPECTIVE, false);
  EXPECT_EQ(Status(), "Magnification exponent = 0.25.");
}

// Wireframe and fog leave the projection alone: with the magnification
// shown, a projection update would overwrite the status line.
TEST_F(Menus, WireframeAndFogLeaveTheProjection) {
  mainFrame->showMagnification = true;
  for (int id : {ID_WIREFRAME, ID_FOG}) {
    mainFrame->SetStatusText("other", 0);
    Menu(id, false);
    EXPECT_EQ(Status(), "other") << "item " << id;
  }
}

TEST_F(Menus, InfoSwitches) {
  struct Case {
    int id;
    bool GvFrame::*flag;
    const char* shownWhenSwitchedOn;  // null: the status line is left as it is
  };
  const Case cases[] = {
      {ID_INFO_MAGNIFICATION, &GvFrame::showMagnification, "Magnification exponent = 1.23."},
      {ID_INFO_KEYS, &GvFrame::showKeys, nullptr},
      {ID_INFO_MOUSE, &GvFrame::showMouse, nullptr},
      {ID_INFO_REFRESH, &GvFrame::showRefresh, nullptr},
  };
  magnificationExponent = 1.2345;
  for (const Case& c : cases) {
    mainFrame->SetStatusText("before", 0);
    Menu(c.id, true);
    EXPECT_TRUE(mainFrame->*c.flag) << "item " << c.id;
    EXPECT_EQ(Status(), c.shownWhenSwitchedOn ? c.shownWhenSwitchedOn : "before") << "item " << c.id;
  }
  // Switching any one off restores the resting text while the others stay on.
  for (const Case& c : cases) {
    mainFrame->SetStatusText("before", 0);
    Menu(c.id, false);
    EXPECT_FALSE(mainFrame->*c.flag) << "item " << c.id;
    EXPECT_EQ(Status(), defaultStatusText) << "item " << c.id;
    Menu(c.id, true);
  }
}

TEST_F(Menus, MagnificationShownAtOnceWithTwoDecimals) {
  Menu(ID_INFO_MAGNIFICATION, true);
  EXPECT_EQ(Status(), "Magnification exponent = 0.00.");
  magnificationExponent = -0.005;
  Menu(ID_INFO_MAGNIFICATION, true);
  EXPECT_EQ(Status(), "Magnification exponent = -0.01.");
}

// The native colour dialog keeps its colour in a GTK colour selection that
// it copies into its colour data when it ends; the expectation reads the
// seed from the data and sets the answer in the widget, as a user would.
struct GtkRgba {
  double red, green, blue, alpha;
};

void* ColourSelection(wxColourDialog* dialog) {
  using GetSelection = void* (*)(void*);
  auto get = reinterpret_cast<GetSelection>(
      dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
  return get ? get(dialog->GetHandle()) : nullptr;
}

class ExpectColourDialog : public wxExpectModalBase<wxColourDialog, ExpectColourDialog> {
 public:
  ExpectColourDialog(int answer, wxColour pick, wxColour* seen)
      : answer(answer), pick(pick), seen(seen) {}

 protected:
  int OnInvoked(wxColourDialog* dialog) const override {
    *seen = dialog->GetColourData().GetColour();
    if (pick.IsOk()) {
      using SetRgba = void (*)(void*, const GtkRgba*);
      auto set = reinterpret_cast<SetRgba>(
          dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
      void* selection = ColourSelection(dialog);
      EXPECT_TRUE(set && selection) << "the colour dialog is no GTK colour selection";
      if (set && selection) {
        const GtkRgba rgba{pick.Red() / 255.0, pick.Green() / 255.0, pick.Blue() / 255.0, 1.0};
        set(selection, &rgba);
      }
    }
    return answer;
  }

 private:
  int answer;
  wxColour pick;
  wxColour* seen;
};

// Opens Options > Background with the answer given; returns the paints.
int PickBackground(int answer, wxColour pick, wxColour* seen) {
  int paints = 0;
  wxTEST_DIALOG(paints = Menu(ID_BACKGROUND), ExpectColourDialog(answer, pick, seen));
  return paints;
}

TEST_F(Menus, BackgroundDialogIsSeededAndApplied) {
  backgroundColor[0] = 10 / 255.0f;
  backgroundColor[1] = 128 / 255.0f;
  backgroundColor[2] = 1.0f;
  wxColour seen;
  EXPECT_GT(PickBackground(wxID_OK, wxColour(255, 0, 77), &seen), 0);
  EXPECT_EQ(seen, wxColour(10, 128, 255, 255));
  EXPECT_EQ(backgroundColor[0], 1.0f);
  EXPECT_EQ(backgroundColor[1], 0.0f);
  EXPECT_EQ(backgroundColor[2], 77 / 255.0f);
  EXPECT_EQ(backgroundColor[3], 0.0f);  // alpha is never picked

  // The new colour seeds the next opening.
  PickBackground(wxID_CANCEL, wxColour(), &seen);
  EXPECT_EQ(seen, wxColour(255, 0, 77, 255));
}

TEST_F(Menus, BackgroundConfirmedUnchangedStaysExact) {
  backgroundColor[0] = 1 / 255.0f;
  backgroundColor[1] = 254 / 255.0f;
  backgroundColor[2] = 77 / 255.0f;
  const float before[4] = {backgroundColor[0], backgroundColor[1], backgroundColor[2],
                           backgroundColor[3]};
  wxColour seen;
  PickBackground(wxID_OK, wxColour(), &seen);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(backgroundColor[i], before[i]) << "component " << i;
}

TEST_F(Menus, BackgroundCancelledChangesNothing) {
  backgroundColor[0] = 0.2f;
  wxColour seen;
  EXPECT_EQ(PickBackground(wxID_CANCEL, wxColour(0, 255, 0), &seen), 0);
  EXPECT_EQ(seen, wxColour(51, 0, 0, 255));
  EXPECT_EQ(backgroundColor[0], 0.2f);
  EXPECT_EQ(backgroundColor[1], 0.0f);
  EXPECT_EQ(backgroundColor[2], 0.0f);
}

TEST_F(Menus, HelpBoxes) {
  struct Case {
    int id;
    const char* title;
    const char* text;
  };
  const Case cases[] = {{ID_HELP_GENERAL, "General Help", generalHelpText},
                        {ID_HELP_SPECIFIC, "Specific Help", specificHelpText},
                        {ID_ABOUT, "About the Program", aboutText}};
  for (const Case& c : cases) {
    SeenBox box;
    wxTEST_DIALOG(Menu(c.id), ExpectBox(&box));
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.style & (wxOK | wxICON_INFORMATION), wxOK | wxICON_INFORMATION) << c.title;
    EXPECT_EQ(box.style & (wxCANCEL | wxYES_NO), 0) << c.title;
  }
}

TEST(HelpTexts, Wording) {
  EXPECT_STREQ(generalHelpText,
               "This program displays 3D objects with the use of OpenGL.\n"
               "Use left mouse button or arrows to rotate the figure,\n"
               "right mouse button or ADSW to move to the sides,\n"
               "middle mouse button or +/- to get closer/farther,\n"
               "hit Home or I for the initial viewing position,\n"
               "0 to reset rotation to zero, SPACE for fixed rotation.");
  // Four lines: the program, a credit with the year, two empty lines.
  const std::string about = aboutText;
  const std::string first = "This is a wxWidgets program that uses OpenGL\n";
  ASSERT_EQ(about.compare(0, first.size(), first), 0);
  const std::string second = about.substr(first.size());
  EXPECT_EQ(second.find('\n'), second.size() - 2);
  EXPECT_EQ(second.substr(second.size() - 2), "\n\n");
  EXPECT_NE(second.find("2026"), std::string::npos);
}

}  // namespace
