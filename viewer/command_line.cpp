#include "viewer/command_line.h"

#include <utility>

namespace {
constexpr char kScriptOption[] = "--script";
constexpr std::size_t kScriptOptionLength = sizeof kScriptOption - 1;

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
    if (text.compare(0, kScriptOptionLength, kScriptOption) != 0) {
      line.arguments.push_back(std::move(text));
      continue;
    }
    line.scriptName = text.substr(kScriptOptionLength);
    if (line.scriptName.empty() && i + 1 < count) {
      ++i;
      line.scriptName = Entry(entries, i);
    }
  }
  return line;
}
