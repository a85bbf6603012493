// The viewer's command line: the "--script" option is taken out, every other
// argument (the program itself first) stays for the scene's data files.
// Names keep the bytes the process was given, whatever the locale.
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

// The process's own argument bytes, kept by main before the toolkit starts:
// the toolkit decodes them with the locale and would lose or change names
// that are not text in it. A null entry is kept as empty text.
void KeepProcessArguments(int count, const char* const* entries);
const std::vector<std::string>& ProcessArguments();

// The process's arguments less those that the toolkit took for itself
// (GTK's own options such as --display, with their values). toolkitLeft is
// what the toolkit kept, in its order, turned back into the bytes it read;
// readable[i] tells whether the toolkit could read process[i] at all: one it
// could not read it dropped before it looked for its options, so it stays.
std::vector<std::string> ArgumentsLeftByToolkit(const std::vector<std::string>& process,
                                                const std::vector<bool>& readable,
                                                const std::vector<std::string>& toolkitLeft);
