/*
 * Separates the script name from the data arguments and carries the process's original bytes past
 * the toolkit. KeepProcessArguments fills two parallel lists, the original entries and the texts
 * for the toolkit, and both getters return empty lists until it has run. ArgumentsLeftByToolkit
 * uses such a pair to turn the toolkit's remaining texts back into original bytes.
 * SplitCommandLine keeps no state and works on whatever entries it is handed.
 */
#include "viewer/command_line.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
constexpr char SCRIPT_OPTION[] = "--script";
// sizeof also counts the terminating null, so 9 - 1 = 8 characters are compared.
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
    // An entry shorter than the prefix compares unequal, while "--scripts" matches and yields the
    // name "s".
    if (text.compare(0, SCRIPT_OPTION_LENGTH, SCRIPT_OPTION) != 0) {
      line.arguments.push_back(std::move(text));
      continue;
    }
    line.scriptName = text.substr(SCRIPT_OPTION_LENGTH);
    // The entry taken here skips the prefix test: "gv", "--script", "a", "b" gives script "a" and
    // arguments "gv", "b".
    if (line.scriptName.empty() && i + 1 < count) {
      ++i;
      line.scriptName = Entry(entries, i);
    }
  }
  return line;
}

namespace {
std::vector<std::string> processArguments;
std::vector<std::string> toolkitArguments;
}  // namespace

void KeepProcessArguments(int count, const char* const* entries, const std::vector<bool>& readable) {
  processArguments.clear();
  for (int i = 0; entries != nullptr && i < count; ++i)
    processArguments.push_back(Entry(entries, i));
  toolkitArguments = StandInArguments(processArguments, readable);
}

const std::vector<std::string>& ProcessArguments() { return processArguments; }
const std::vector<std::string>& ToolkitArguments() { return toolkitArguments; }

std::vector<std::string> StandInArguments(const std::vector<std::string>& process,
                                          const std::vector<bool>& readable) {
  std::unordered_set<std::string> taken(process.begin(), process.end());
  std::vector<std::string> given;
  given.reserve(process.size());
  for (std::size_t i = 0; i < process.size(); ++i) {
    if (i >= readable.size() || readable[i]) {
      given.push_back(process[i]);
      continue;
    }
    // Entry 2 becomes "argument-2", or "argument-2-" if the process already has that text.
    std::string standIn = "argument-" + std::to_string(i);
    while (taken.count(standIn) != 0) standIn += '-';
    taken.insert(standIn);
    given.push_back(std::move(standIn));
  }
  return given;
}

std::vector<std::string> ArgumentsLeftByToolkit(const std::vector<std::string>& process,
                                                const std::vector<std::string>& given,
                                                const std::vector<std::string>& toolkitLeft) {
  // Equal texts given stand for equal bytes, so the first entry of each
  // text is the one it maps back to.
  std::unordered_map<std::string, std::size_t> entryOf;
  // emplace leaves an existing key alone, which is what keeps the first index for repeated texts.
  for (std::size_t i = 0; i < given.size() && i < process.size(); ++i) entryOf.emplace(given[i], i);
  std::vector<std::string> left;
  left.reserve(toolkitLeft.size());
  for (const std::string& text : toolkitLeft) {
    const auto found = entryOf.find(text);
    // A text that was never given passes through unchanged.
    left.push_back(found != entryOf.end() ? process[found->second] : text);
  }
  return left;
}
