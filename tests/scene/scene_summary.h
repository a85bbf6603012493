// Helpers for the scene tests: the scene as one line of text, and reading
// data file text from a string.
#pragma once

#include <sstream>
#include <string>

#include "scene/cubical_scene.h"

// "V[(1,2,3)] E[(0,0,0:4)] S[] C[(5,5,5) (7,7,7)] G[0,1,0,2 ...]": the cells
// of each set in index order (edges and squares with their span mask after
// the colon), then for each group its four ends, vertices first.
inline std::string Describe(const CubicalScene& s) {
  std::ostringstream out;
  const char* names = "VESC";
  for (int d = 0; d < 4; ++d) {
    const PointSet<Coord>& set = s.cellSets[d];
    out << names[d] << '[';
    for (int i = 0; i < set.pointCount; ++i) {
      const Coord* p = set[i];
      out << (i ? " (" : "(") << p[0] << ',' << p[1] << ',' << p[2];
      if (d == 1 || d == 2) out << ':' << p[3];
      out << ')';
    }
    out << "] ";
  }
  out << "G[";
  for (std::size_t g = 0; g < s.groupEnds[0].size(); ++g) {
    out << (g ? " " : "");
    for (int d = 0; d < 4; ++d) {
      out << (d ? "," : "");
      if (g < s.groupEnds[d].size()) out << s.groupEnds[d][g];
      else out << '?';
    }
  }
  out << ']';
  return out.str();
}

inline void ReadText(CubicalScene& s, const std::string& text) {
  std::istringstream in(text);
  ReadCellStream(s, in);
}

// Every invariant of the group ends: equal lengths, non-decreasing, and the
// last end of each set at its point count (0 sets with no group).
inline bool GroupEndsConsistent(const CubicalScene& s) {
  const std::size_t groups = s.groupEnds[0].size();
  for (int d = 0; d < 4; ++d) {
    const std::vector<int>& ends = s.groupEnds[d];
    if (ends.size() != groups) return false;
    for (std::size_t g = 1; g < ends.size(); ++g) {
      if (ends[g] < ends[g - 1]) return false;
    }
    const int last = ends.empty() ? 0 : ends.back();
    if (last != s.cellSets[d].pointCount) return false;
  }
  return true;
}
