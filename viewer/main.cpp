// The program's entry point. The process's argument bytes are kept before
// the toolkit decodes them, so that file names reach the files unchanged in
// any locale; the toolkit gets a list it can read whole, starts and creates
// GvApp.
#include "viewer/gv_app.h"
#include "viewer/toolkit_arguments.h"

wxIMPLEMENT_APP_NO_MAIN(GvApp);

int main(int argc, char** argv) {
  wxDISABLE_DEBUG_SUPPORT();
  char** toolkitArgv = ArgumentsForTheToolkit(argc, argv);
  return wxEntry(argc, toolkitArgv);
}
