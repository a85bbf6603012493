// Any bytes as a script: the run ends (or stops at an ending command)
// without a crash, the window's part recorded instead of performed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "viewer/script_reader.h"
#include "viewer/view_state.h"

namespace {

class CountedEffects : public ScriptEffects {
 public:
  int renders = 0, saves = 0, projections = 0, closes = 0;
  long long sleptMilliseconds = 0;
  void Render() override { ++renders; }
  void SaveImage(const std::string& fileName) override { saves += fileName.empty() ? 1 : 2; }
  void UpdateProjection() override { ++projections; }
  void Close() override { ++closes; }
  void Sleep(int milliseconds) override {
    if (milliseconds <= 0) std::abort();  // only positive delays sleep
    sleptMilliseconds += milliseconds;
  }
};

}  // namespace

// Lines run, counted without the script reader: blanks (TAB, LF, CR,
// SPACE) and ";" comments are skipped before each line, a line runs to its
// LF, and an ending command word is the last one run.
int LinesToRun(const std::string& script) {
  int lines = 0;
  std::size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
      ++i;
      continue;
    }
    if (c == ';') {
      const std::size_t end = script.find('\n', i);
      i = end == std::string::npos ? script.size() : end + 1;
      continue;
    }
    const std::size_t end = std::min(script.find('\n', i), script.size());
    std::string text = script.substr(i, end - i);
    // A CR right before the LF belongs to the line end.
    if (end < script.size() && !text.empty() && text.back() == '\r') text.pop_back();
    const std::string word = text.substr(0, text.find(' '));
    ++lines;
    if (word == "quit" || word == "close" || word == "exit") break;
    i = end + 1;
  }
  return lines;
}

// Log lines that begin with "CMD = '"; no argument holds a LF, so each
// command line gives exactly one.
int CommandLinesLogged(const std::string& log) {
  int count = 0;
  std::size_t start = 0;
  while (start < log.size()) {
    if (log.compare(start, 7, "CMD = '") == 0) ++count;
    const std::size_t end = log.find('\n', start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return count;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (float& c : backgroundColor) c = 0;
  magnificationExponent = 0;
  ResetRotation();

  const std::string script(reinterpret_cast<const char*>(data), size);
  std::istringstream in(script);
  std::ostringstream log;
  CountedEffects effects;
  RunScriptStream(in, log, effects);

  if (effects.closes > 1) std::abort();  // an ending command is the last one run
  if (backgroundColor[3] != 0) std::abort();
  for (int i = 0; i < 3; ++i) {
    if (!(backgroundColor[i] >= 0 && backgroundColor[i] <= 1)) std::abort();
  }
  // Any angle, huge ones included, leaves a matrix that can still be drawn.
  for (float m : rotationMatrix) {
    if (!std::isfinite(m)) std::abort();
  }
  if (CommandLinesLogged(log.str()) != LinesToRun(script)) std::abort();
  return 0;
}
