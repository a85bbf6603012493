#include "viewer/toolkit_arguments.h"

#include <wx/app.h>
#include <wx/strconv.h>

#include "viewer/command_line.h"

namespace {

// The toolkit decodes each argument with the locale's converter and drops
// one that it cannot decode; one whose decoding does not give back the same
// bytes could not be told from another.
bool ReadableByTheToolkit(const std::string& bytes) {
  const wxWCharBuffer text = wxConvLocal.cMB2WC(bytes.c_str());
  if (text.data() == nullptr) return false;
  const wxCharBuffer back = wxConvLocal.cWC2MB(text.data());
  return back.data() != nullptr && bytes == back.data();
}

std::vector<std::string> toolkitStorage;
std::vector<char*> toolkitEntries;

}  // namespace

char** ArgumentsForTheToolkit(int count, char** entries) {
  std::vector<bool> readable;
  for (int i = 0; entries != nullptr && i < count; ++i)
    readable.push_back(entries[i] == nullptr || ReadableByTheToolkit(entries[i]));
  KeepProcessArguments(count, entries, readable);
  toolkitStorage = ToolkitArguments();
  toolkitEntries.clear();
  for (std::string& s : toolkitStorage) toolkitEntries.push_back(&s[0]);
  toolkitEntries.push_back(nullptr);
  return toolkitEntries.data();
}

std::vector<std::string> ArgumentsLeftByTheToolkit() {
  std::vector<std::string> toolkitLeft;
  for (int i = 0; i < wxTheApp->argc; ++i)
    toolkitLeft.push_back(std::string(wxTheApp->argv[i].mb_str(wxConvLocal)));
  if (ProcessArguments().empty()) return toolkitLeft;  // nobody kept the bytes
  return ArgumentsLeftByToolkit(ProcessArguments(), ToolkitArguments(), toolkitLeft);
}
