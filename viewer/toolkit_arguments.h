// The command line on its way through the toolkit: main keeps the process's
// argument bytes and gives the toolkit a list that it can read whole; the
// canvas takes back what the toolkit left, as those bytes.
#pragma once

#include <string>
#include <vector>

// Keeps the count entries and returns what to hand the toolkit's entry in
// their place (same count, null-terminated); it lives to the end of the
// process, as the toolkit may keep pointers into it.
char** ArgumentsForTheToolkit(int count, char** entries);

// The kept bytes of every entry that the toolkit left in wxTheApp->argv,
// in its order; without kept bytes, its own entries in the locale's bytes.
std::vector<std::string> ArgumentsLeftByTheToolkit();
