// The viewer's command line: the "--script" option is taken out, every other
// argument (the program itself first) stays for the scene's data files.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  std::string scriptName;              // empty when no script is named
  std::vector<std::string> arguments;  // what remains, in the order given
};

// Splits count entries; a null entry counts as empty text. An entry that
// begins with "--script" (exactly, case-sensitive) names the script with the
// rest of its text, or with the next entry when no text follows the prefix
// and there is a next entry; a later occurrence replaces an earlier name,
// so a bare "--script" at the end clears it. Entry 0 is tested like the
// others.
CommandLine SplitCommandLine(int count, const char* const* entries);
