// Any bytes as a data file leave a consistent scene: every cell in the set
// of its dimension, group ends in step with the sets, and a scene that can
// be prepared, with every face flag as a plain search for the neighbour
// behind that face gives it. An input whose first byte ends in three one
// bits stands for the rest of it after a comment line that ends 1 to 256
// bytes (the second byte) before the reader's 64 KiB block does, so that
// cells, blanks and line ends fall across the block's end; the comment
// costs a run little, and the other inputs are read as they are.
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

// Each face is visible exactly when no cube lies behind it; the neighbour
// past 32767 is -32768.
void CheckFaceFlags(CubicalScene& s) {
  PointSet<Coord>& cubes = s.cellSets[3];
  for (int i = 0; i < cubes.pointCount; ++i) {
    int expected = 0;
    for (int j = 0; j < 6; ++j) {
      Coord p[3] = {cubes[i][0], cubes[i][1], cubes[i][2]};
      p[j / 2] = static_cast<Coord>(p[j / 2] + (j % 2 == 0 ? 1 : -1));
      if (cubes.Find(p) < 0) expected |= 1 << j;
    }
    Check(s.faceFlags[i] == expected);
  }
}

const std::size_t READ_BLOCK = std::size_t(1) << 16;

std::string TextOf(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  if (size < 2 || (data[0] & 7) != 7) return std::string(bytes, size);
  const std::size_t restStart = READ_BLOCK - 1 - data[1];
  std::string text = ";" + std::string(restStart - 2, 'x') + "\n";
  text.append(bytes + 2, size - 2);
  return text;
}

void Read(CubicalScene& s, const std::string& text) {
  std::istringstream in(text);
  ReadCellStream(s, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = TextOf(data, size);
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
  CheckFaceFlags(s);
  return 0;
}
