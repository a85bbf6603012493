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

// The process's own argument bytes, kept by main before the toolkit starts.
// The toolkit decodes arguments with the locale and drops any that is not
// text in it, which would lose that name and hand an option of its own the
// next name as its value; so it is given a stand-in for each such entry.
// readable[i] tells whether the toolkit reads entry i back to the same bytes
// (missing flags count as readable). A null entry is kept as empty text.
void KeepProcessArguments(int count, const char* const* entries, const std::vector<bool>& readable);
const std::vector<std::string>& ProcessArguments();
// What the toolkit is given in their place, entry for entry.
const std::vector<std::string>& ToolkitArguments();

// Each readable entry as it is, and for every other one a stand-in of plain
// letters, digits and dashes, beginning with a letter so that no option
// parser takes it for an option, and equal to no entry and no other
// stand-in. So equal texts given stand for equal bytes.
std::vector<std::string> StandInArguments(const std::vector<std::string>& process,
                                          const std::vector<bool>& readable);

// The process's entries that the toolkit left (GTK's own options such as
// --display, with their values, taken out): toolkitLeft is what it kept of
// given, in its order, as the texts it was given; each maps back to the
// bytes of the entry it was given for.
std::vector<std::string> ArgumentsLeftByToolkit(const std::vector<std::string>& process,
                                                const std::vector<std::string>& given,
                                                const std::vector<std::string>& toolkitLeft);
