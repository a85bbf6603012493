// The program's entry point. The process's argument bytes are kept before
// the toolkit decodes them, so that file names reach the files unchanged in
// any locale; then the toolkit starts and creates GvApp.
#include "viewer/command_line.h"
#include "viewer/gv_app.h"

wxIMPLEMENT_APP_NO_MAIN(GvApp);

int main(int argc, char** argv) {
  wxDISABLE_DEBUG_SUPPORT();
  KeepProcessArguments(argc, argv);
  // The toolkit warns on the console about an argument that is not text in
  // the locale; such names are the canvas's, taken from the kept bytes. Its
  // errors (no display) still show. GvApp::OnInit lets warnings through again.
  wxLog::SetLogLevel(wxLOG_Error);
  return wxEntry(argc, argv);
}
