// The viewer starts once per process, so a GUI test binary that is run
// whole runs each of its cases in a child process of its own, as CTest does.
#pragma once

#include <string>
#include <vector>

// args: the command line as given, before GoogleTest takes its flags out.
// Returns the exit status of the whole run once every selected case has run
// in a child of its own, or -1 when this process runs its cases itself: a
// single case is selected, the tests are only listed, or this process is
// such a child.
int RunCasesInChildProcesses(const std::vector<std::string>& args);
