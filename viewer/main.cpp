// The program's entry point: the toolkit's main, which creates GvApp.
#include "viewer/gv_app.h"

wxIMPLEMENT_APP(GvApp);
