#include "viewer/command_line.h"

#include <utility>

namespace {
constexpr char SCRIPT_OPTION[] = "--script";
constexpr std::size_t SCRIPT_OPTION_LENGTH = sizeof SCRIPT_OPTION - 1;

std::string Entry(const char* const* entries, int i) {
  return entries[i] != nullptr ? std::string(entries[i]) : std::string();
}
}  // namespace

CommandLine SplitCommandLine(int count, const char* const* entries) {
  CommandLine line;
  if (count <= 0 || entries == nullptr) return line;
  line.arguments.reserve(count);
  for (int i = 0; i < count; ++i) {
    std::string text = Entry(entries, i);
    if (text.compare(0, SCRIPT_OPTION_LENGTH, SCRIPT_OPTION) != 0) {
      line.arguments.push_back(std::move(text));
      continue;
    }
    line.scriptName = text.substr(SCRIPT_OPTION_LENGTH);
    if (line.scriptName.empty() && i + 1 < count) {
      ++i;
      line.scriptName = Entry(entries, i);
    }
  }
  return line;
}

namespace {
std::vector<std::string> processArguments;
}  // namespace

void KeepProcessArguments(int count, const char* const* entries) {
  processArguments.clear();
  for (int i = 0; entries != nullptr && i < count; ++i)
    processArguments.push_back(Entry(entries, i));
}

const std::vector<std::string>& ProcessArguments() { return processArguments; }

std::vector<std::string> ArgumentsLeftByToolkit(const std::vector<std::string>& process,
                                                const std::vector<bool>& readable,
                                                const std::vector<std::string>& toolkitLeft) {
  // The toolkit only removes entries, so what it left is a subsequence of
  // what it read.
  std::vector<std::string> left;
  std::size_t next = 0;
  for (std::size_t i = 0; i < process.size(); ++i) {
    if (i < readable.size() && !readable[i]) {
      left.push_back(process[i]);
    } else if (next < toolkitLeft.size() && process[i] == toolkitLeft[next]) {
      left.push_back(process[i]);
      ++next;
    }
  }
  return left;
}
