// Any bytes as a script: the run ends (or stops at an ending command)
// without a crash, the window's part recorded instead of performed.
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
  return 0;
}
