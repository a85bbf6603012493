// Modal dialogs in the in-process tests: a dialog that comes up unexpected,
// or an expected one that never comes, fails the test instead of stopping
// it in an assertion box; message boxes are answered with OK, and what they
// showed and what the canvas showed beneath them are kept. Include this in
// place of <wx/testing.h>.
#pragma once

#include <string>

#include <gtest/gtest.h>

#define wxTEST_DIALOG_HOOK_CLASS GtestModalHook
#include <wx/testing.h>
#include <wx/wx.h>

#include "tests/viewer/gui_test.h"
#include "viewer/gv_frame.h"

class GtestModalHook : public wxTestingModalHook {
 public:
  using wxTestingModalHook::wxTestingModalHook;

 protected:
  void ReportFailure(const wxString& message) override { ADD_FAILURE() << message.ToStdString(); }
};

// What a message box showed.
struct SeenBox {
  std::string title;
  std::string text;
  long style = 0;
  bool canvasUnset = false;  // mainCanvas was still null while it was up
  Picture canvasShown;       // what the screen showed of the canvas meanwhile
};

class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
 public:
  explicit ExpectBox(SeenBox* seen) : seen(seen) {}

 protected:
  int OnInvoked(wxMessageDialog* box) const override {
    seen->title = box->GetCaption().ToStdString();
    seen->text = box->GetMessage().ToStdString();
    seen->style = box->GetMessageDialogStyle();
    seen->canvasUnset = mainCanvas == nullptr;
    seen->canvasShown = CanvasOnScreen();  // empty while there is no canvas
    return wxID_OK;
  }

 private:
  SeenBox* seen;
};
