// The demo scene, drawn as four bitmaps of text and turned into its table
// of cubes while compiling.
#include "scene/demo_scene.h"

namespace {

// An X is a cube, a dot is none. The first row of a bitmap is its largest y
// and each row below lies one unit lower; the first character is x = 0.

// Group 0, z = 30: "cubes to display,"; the first row is y = 10.
constexpr const char* group0Rows[] = {
    "..............X.......................X................X..X................X...............",
    "..............X.......................X................X...................X...............",
    "..XX...X...X..X.XX....XXX....XXX.....XXX..XXX.......XX.X..X...XXX...X.XX...X...XXX..X...X..",
    ".X..X..X...X..XX..X..X...X..X...X.....X..X...X.....X..XX..X..X...X..XX..X..X..X...X.X...X..",
    ".X.....X...X..X...X..X...X..X.........X..X...X.....X...X..X..X......X...X..X......X..X.X...",
    ".X.....X...X..X...X..XXXXX...XXX......X..X...X.....X...X..X...XXX...X...X..X...XXXX..X.X...",
    ".X.....X...X..X...X..X..........X.....X..X...X.....X...X..X......X..X...X..X..X...X..X.X...",
    ".X..X..X...X..XX..X..X...X..X...X.....X..X...X.....X...X..X..X...X..XX..X..X..X..XX...X....",
    "..XX....XXXX..X.XX....XXX....XXX......XX..XXX.......XXXX..X...XXX...X.XX...X...XX.X...X...X",
    "....................................................................X.................X....",
    "....................................................................X................X.....",
};

// Group 1, z = 20: "containing sets of"; the first row is y = 25.
constexpr const char* group1Rows[] = {
    ".....................X.........X.........X.................................X....................XX",
    ".....................X.....................................................X...................X..",
    "..XX....XXX...X.XX..XXX..XXX...X..X.XX...X..X.XX....XX.X......XXX....XXX..XXX..XXX.......XXX..XXX.",
    ".X..X..X...X..XX..X..X..X...X..X..XX..X..X..XX..X..X..XX.....X...X..X...X..X..X...X.....X...X..X..",
    ".X.....X...X..X...X..X......X..X..X...X..X..X...X..X...X.....X......X...X..X..X.........X...X..X..",
    ".X.....X...X..X...X..X...XXXX..X..X...X..X..X...X..X...X......XXX...XXXXX..X...XXX......X...X..X..",
    ".X.....X...X..X...X..X..X...X..X..X...X..X..X...X..X...X.........X..X......X......X.....X...X..X..",
    ".X..X..X...X..X...X..X..X..XX..X..X...X..X..X...X..X..XX.....X...X..X...X..X..X...X.....X...X..X..",
    "..XX....XXX...X...X..XX..XX.X..X..X...X..X..X...X...XX.X......XXX....XXX...XX..XXX.......XXX...X..",
    ".......................................................X..........................................",
    "...................................................XXXX...........................................",
};

// Group 2, z = 10: "with names of files"; the first row is y = 40.
constexpr const char* group2Rows[] = {
    "..........X..X..X...........................................................XX....XXX..X..............",
    ".............X..X..........................................................X.....X.....X..............",
    "X...X...X.X.XXX.X.XX......X.XX....XXX...X.XX..XX....XXX....XXX.......XXX..XXX...XXX.X..X...XXX....XXX.",
    "X...X...X.X..X..XX..X.....XX..X..X...X..XX..XX..X..X...X..X...X.....X...X..X.....X..X..X..X...X..X...X",
    ".X.X.X.X..X..X..X...X.....X...X......X..X...X...X..X...X..X.........X...X..X.....X..X..X..X...X..X....",
    ".X.X.X.X..X..X..X...X.....X...X...XXXX..X...X...X..XXXXX...XXX......X...X..X.....X..X..X..XXXXX...XXX.",
    ".X.X.X.X..X..X..X...X.....X...X..X...X..X...X...X..X..........X.....X...X..X.....X..X..X..X..........X",
    "..X...X...X..X..X...X.....X...X..X..XX..X...X...X..X...X..X...X.....X...X..X.....X..X..X..X...X..X...X",
    "..X...X...X..XX.X...X.....X...X...XX.X..X...X...X...XXX....XXX.......XXX...X.....X..X..X...XXX....XXX.",
};

// Group 3, z = 0: "Call this program"; the first row is y = 55.
constexpr const char* group3Rows[] = {
    "...XXX...........X..X.....X..X......X.........................................................",
    "..X...X..........X..X.....X..X................................................................",
    ".X.....X...XXX...X..X....XXX.X.XX...X...XXX......X.XX...X.X..XXX....XX.X..X.X..XXX...X.XX..XX.",
    ".X........X...X..X..X.....X..XX..X..X..X...X.....XX..X..XX..X...X..X..XX..XX..X...X..XX..XX..X",
    ".X............X..X..X.....X..X...X..X..X.........X...X..X...X...X..X...X..X.......X..X...X...X",
    ".X.........XXXX..X..X.....X..X...X..X...XXX......X...X..X...X...X..X...X..X....XXXX..X...X...X",
    ".X.....X..X...X..X..X.....X..X...X..X......X.....X...X..X...X...X..X...X..X...X...X..X...X...X",
    "..X...X...X..XX..X..X.....X..X...X..X..X...X.....XX..X..X...X...X..X..XX..X...X..XX..X...X...X",
    "...XXX.....XX.X..X..X.....XX.X...X..X...XXX......X.XX...X....XXX....XX.X..X....XX.X..X...X...X",
    ".................................................X.....................X......................",
    ".................................................X.................XXXX.......................",
};
struct Bitmap {
  const char* const* rows;
  int rowCount;
  int topY;
  int z;
  int cubeCount;
};

template <int N>
constexpr int RowCount(const char* const (&)[N]) {
  return N;
}

// Group g lies in the layer z = 30 - 10g; the top line of the picture,
// "Call this program", has the smallest z.
constexpr Bitmap bitmaps[4] = {
    {group0Rows, RowCount(group0Rows), 10, 30, 213},
    {group1Rows, RowCount(group1Rows), 25, 20, 232},
    {group2Rows, RowCount(group2Rows), 40, 10, 242},
    {group3Rows, RowCount(group3Rows), 55, 0, 226},
};

constexpr int Length(const char* text) {
  int n = 0;
  while (text[n]) ++n;
  return n;
}

// Every row of a bitmap as wide as its first, made of dots and Xs, and the
// Xs adding up to the group's cube count.
constexpr bool IsWellFormed(const Bitmap& b) {
  int cubes = 0;
  for (int r = 0; r < b.rowCount; ++r) {
    if (Length(b.rows[r]) != Length(b.rows[0])) return false;
    for (const char* p = b.rows[r]; *p; ++p) {
      if (*p == 'X') ++cubes;
      else if (*p != '.') return false;
    }
  }
  return cubes == b.cubeCount;
}

static_assert(IsWellFormed(bitmaps[0]) && IsWellFormed(bitmaps[1]) &&
                  IsWellFormed(bitmaps[2]) && IsWellFormed(bitmaps[3]),
              "a demo bitmap is not the one intended");
static_assert(213 + 232 + 242 + 226 + 5 == DEMO_TABLE_LENGTH,
              "913 cubes and five terminators");

// Within a group, rows from the smallest y up and each row from the left,
// so the first cube of a group is the leftmost X of its bitmap's last row.
constexpr DemoTable BuildDemoTable() {
  DemoTable table{};
  int k = 0;
  for (const Bitmap& b : bitmaps) {
    for (int r = b.rowCount - 1; r >= 0; --r) {
      const Coord y = static_cast<Coord>(b.topY - r);
      for (int x = 0; b.rows[r][x]; ++x) {
        if (b.rows[r][x] == 'X') {
          table[k++] = {static_cast<Coord>(x), y, static_cast<Coord>(b.z)};
        }
      }
    }
    table[k++] = {0, 0, 0};
  }
  table[k++] = {0, 0, 0};
  return table;
}

}  // namespace

constexpr DemoTable demoScene = BuildDemoTable();
