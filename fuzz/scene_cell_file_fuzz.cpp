// Any bytes as a data file leave a consistent scene: every cell in the set
// of its dimension, group ends in step with the sets, and a scene that can
// be prepared.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "scene/cubical_scene.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckGroupEnds(const CubicalScene& s) {
  const std::size_t groups = s.groupEnds[0].size();
  for (int d = 0; d < 4; ++d) {
    const std::vector<int>& ends = s.groupEnds[d];
    Check(ends.size() == groups);
    for (std::size_t g = 1; g < ends.size(); ++g) Check(ends[g - 1] <= ends[g]);
    Check((ends.empty() ? 0 : ends.back()) == s.cellSets[d].pointCount);
  }
}

// Edges and squares carry a span mask of one or two axes.
void CheckCellSets(const CubicalScene& s) {
  const int dimensions[4] = {3, 4, 4, 3};
  for (int d = 0; d < 4; ++d) Check(s.cellSets[d].dimension == dimensions[d]);
  for (int d = 1; d <= 2; ++d) {
    for (int i = 0; i < s.cellSets[d].pointCount; ++i) {
      const int mask = s.cellSets[d][i][3];
      Check(mask > 0 && mask < 7);
      const int axes = (mask & 1) + ((mask >> 1) & 1) + ((mask >> 2) & 1);
      Check(axes == d);
    }
  }
}

void Read(CubicalScene& s, const std::string& text) {
  std::istringstream in(text);
  ReadCellStream(s, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CubicalScene s;
  Read(s, text);
  CheckGroupEnds(s);
  CheckCellSets(s);

  // The same text again finds every cell stored already.
  int counts[4];
  for (int d = 0; d < 4; ++d) counts[d] = s.cellSets[d].pointCount;
  Read(s, text);
  for (int d = 0; d < 4; ++d) Check(s.cellSets[d].pointCount == counts[d]);
  CheckGroupEnds(s);

  // An empty scene would only load the demo, the same every time.
  if (counts[0] + counts[1] + counts[2] + counts[3] == 0) return 0;
  PrepareScene(s);
  CheckGroupEnds(s);
  Check(s.center != nullptr && s.faceFlags != nullptr);
  Check(s.drawScale > 0 && s.drawScale <= 2);
  for (int i = 0; i < s.cellSets[3].pointCount; ++i) Check(s.faceFlags[i] < 64);
  return 0;
}
