// The OpenGL calls with which AppDraw draws a scene.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "scene/cubical_scene.h"
#include "scene/scene_drawing.h"
#include "tests/drawing/gl_recorder.h"
#include "viewer/view_state.h"

namespace {

using Calls = std::vector<GlCall>;

// A corner in view coordinates, kept in double so that rounding to float happens just once, in
// Vertex.
struct Point {
  double x, y, z;
};

// A double rounded to float, as a float argument is recorded.
double Single(double v) { return static_cast<double>(static_cast<float>(v)); }

// Rounds each coordinate once, at the end. Callers pass the full double sum, such as x + s,
// because rounding the terms first can give a different float.
GlCall Vertex(double x, double y, double z) {
  GlCall call{"glVertex3f", {}};
  for (double v : {x, y, z}) call.args.push_back(static_cast<float>(v));
  return call;
}
// No rounding is needed here: the components in use are 0, 1 and -1, which are exact as floats.
GlCall Normal(double x, double y, double z) { return {"glNormal3f", {x, y, z}}; }
GlCall Begin(GLenum mode) { return {"glBegin", {double(mode)}}; }
GlCall End() { return {"glEnd", {}}; }
// The rounding matters for widths such as 0.1, where the double and the float widened back to
// double are not equal.
GlCall LineWidth(double w) {
  GlCall call{"glLineWidth", {}};
  call.args.push_back(static_cast<float>(w));
  return call;
}
GlCall PointSize(double s) {
  GlCall call{"glPointSize", {}};
  call.args.push_back(static_cast<float>(s));
  return call;
}

// The six group colours as the drawing must set them, red, green, blue, alpha.
const float GROUP_COLORS[6][4] = {{0.5f, 0.5f, 0.9f, 1}, {0.9f, 0.5f, 0.5f, 1},
                                  {0.8f, 0.8f, 0.4f, 1}, {0.4f, 0.8f, 0.8f, 1},
                                  {0.8f, 0.4f, 0.8f, 1}, {0.5f, 0.8f, 0.5f, 1}};

// The material state expected at the start of a group, in the exact order of issue. The index must
// lie in 0 to 5; callers with more than six groups reduce it first.
Calls Material(int color) {
  const float* c = GROUP_COLORS[color];
  return {{"glEnable", {GL_COLOR_MATERIAL}},
          {"glColorMaterial", {GL_FRONT_AND_BACK, GL_SPECULAR}},
          {"glMaterialfv",
           {GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, Single(c[0]), Single(c[1]), Single(c[2]), Single(c[3])}},
          {"glMateriali", {GL_FRONT_AND_BACK, GL_SHININESS, 128}}};
}

// A quad: its normal, then its four corners.
Calls Quad(GlCall normal, std::vector<Point> corners) {
  Calls calls{normal};
  for (const Point& p : corners) calls.push_back(Vertex(p.x, p.y, p.z));
  return calls;
}

// The two lists must be different objects, since inserting a vector's own range into itself is not
// allowed.
void Append(Calls& to, const Calls& more) { to.insert(to.end(), more.begin(), more.end()); }

// Everything one solid group issues, around what its cells issue.
Calls SolidGroup(int color, const Calls& quads, const Calls& lines, const Calls& points,
                 float lineWidth = 2, float pointSize = 4) {
  // The defaults of 2 and 4 are the solid sizes at magnification exponent 0. The three glBegin and
  // glEnd pairs are expected even when a cell list is empty, so a group without cells still yields
  // a full frame of calls.
  Calls calls = Material(color);
  calls.push_back(Begin(GL_QUADS));
  Append(calls, quads);
  // A closing normal is expected inside the quad block after the last quad, even with no quads.
  // QuadsOfFirstGroup relies on it being there.
  calls.push_back(Normal(-1, 0, 0));
  calls.push_back(End());
  calls.push_back(LineWidth(lineWidth));
  calls.push_back(Begin(GL_LINES));
  Append(calls, lines);
  calls.push_back(End());
  calls.push_back({"glEnable", {GL_POINT_SMOOTH}});
  calls.push_back(PointSize(pointSize));
  calls.push_back(Begin(GL_POINTS));
  Append(calls, points);
  calls.push_back(End());
  return calls;
}

// The calls between the group's glBegin(GL_QUADS) and its closing normal.
Calls QuadsOfFirstGroup() {
  const Calls& all = GlCalls();
  Calls quads;
  size_t i = 0;
  while (i < all.size() && all[i] != Begin(GL_QUADS)) ++i;
  // The first ++i steps over the glBegin itself. If no quad block was recorded, i is already at
  // the end and the result stays empty.
  for (++i; i < all.size() && all[i] != End(); ++i) quads.push_back(all[i]);
  // Drops the last call without looking at it, so a test of this result does not check the closing
  // normal; the tests that compare with SolidGroup do.
  if (!quads.empty()) quads.pop_back();  // the closing normal (-1, 0, 0)
  return quads;
}

// Unlike the quad block, the line block has no closing normal, so nothing is taken off the end.
Calls LinesOfFirstGroup() {
  const Calls& all = GlCalls();
  Calls lines;
  size_t i = 0;
  while (i < all.size() && all[i] != Begin(GL_LINES)) ++i;
  for (++i; i < all.size() && all[i] != End(); ++i) lines.push_back(all[i]);
  return lines;
}

// Builds small scenes by hand in the global scene that AppDraw reads. A test adds cells, closes
// each group after its cells, and calls Finish once at the end. Tests with several cases call
// SetUp themselves at the top of the loop to start again from an empty recorder and a fresh scene.
class AppDrawTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fresh scene record for every case, as at program start.
    scene.~CubicalScene();
    // Constructs into the same storage, so AppDraw goes on using the same global object. It has to
    // follow the destructor call directly, as the object does not exist in between.
    new (&scene) CubicalScene();
    cubeFlags.clear();
    wireframe = false;
    magnificationExponent = 0;
    ClearGlCalls();
  }
  void TearDown() override {
    wireframe = false;
    magnificationExponent = 0;
  }

  // Cubes and flags are appended together, so the flag at index i belongs to the i-th cube of the
  // whole scene, counted across groups.
  void AddCube(Coord x, Coord y, Coord z, unsigned char flags) {
    const Coord p[3] = {x, y, z};
    scene.cellSets[3].Add(p);
    cubeFlags.push_back(flags);
  }
  // For edges (d = 1) and squares (d = 2). The fourth value is a bit mask of the axes the cell
  // extends along: 1 for x, 2 for y, 4 for z. A square in the xz plane therefore has mask 1 + 4 =
  // 5.
  void AddCell(int d, Coord x, Coord y, Coord z, Coord mask) {
    const Coord p[4] = {x, y, z, mask};
    scene.cellSets[d].Add(p);
  }
  void AddVertex(Coord x, Coord y, Coord z) {
    const Coord p[3] = {x, y, z};
    scene.cellSets[0].Add(p);
  }
  // Fills in what preparing the scene would, with the given face flags.
  void Finish(double cx, double cy, double cz, double scale) {
    // Copies the flags collected so far, so it must run after the last AddCube. The extra element
    // keeps the array from having length zero in a scene without cubes.
    scene.faceFlags = new unsigned char[cubeFlags.size() + 1];
    for (size_t i = 0; i < cubeFlags.size(); ++i) scene.faceFlags[i] = cubeFlags[i];
    // A cell coordinate p ends up in the view at (p - center) * scale, and a cell edge has the
    // length of the scale.
    scene.center = new double[3]{cx, cy, cz};
    scene.drawScale = scale;
  }
  // One group of a single cube at the view origin with an edge of 1, so
  // that every corner is 0 or 1.
  void UnitCube(unsigned char flags) {
    // With the centre at 0 and a scale of 1 the cell coordinates are the view coordinates, which
    // lets the expected corners be written as plain 0 and 1.
    AddCube(0, 0, 0, flags);
    CloseGroup(scene);
    Finish(0, 0, 0, 1);
  }

  std::vector<unsigned char> cubeFlags;
};

TEST_F(AppDrawTest, FirstDemoCubeIssuesItsFiveVisibleFaces) {
  AddCube(68, 0, 30, 59);  // every face but +y
  CloseGroup(scene);
  Finish(51, 28, 15.5, 2.0 / 102);
  AppDraw();

  // From the centre and scale below: x = (68 - 51) * 2 / 102 = 1/3, y = (0 - 28) * 2 / 102 =
  // -28/51, z = (30 - 15.5) * 2 / 102 = 29/102. The edge s is the scale itself, 2/102 = 1/51.
  const double x = 1.0 / 3, y = -28.0 / 51, z = 29.0 / 102, s = 1.0 / 51;
  Calls quads;
  Append(quads, Quad(Normal(1, 0, 0), {{x + s, y, z}, {x + s, y + s, z}, {x + s, y + s, z + s}, {x + s, y, z + s}}));
  Append(quads, Quad(Normal(-1, 0, 0), {{x, y, z}, {x, y, z + s}, {x, y + s, z + s}, {x, y + s, z}}));
  Append(quads, Quad(Normal(0, -1, 0), {{x, y, z}, {x + s, y, z}, {x + s, y, z + s}, {x, y, z + s}}));
  Append(quads, Quad(Normal(0, 0, 1), {{x, y, z + s}, {x + s, y, z + s}, {x + s, y + s, z + s}, {x, y + s, z + s}}));
  Append(quads, Quad(Normal(0, 0, -1), {{x, y, z}, {x, y + s, z}, {x + s, y + s, z}, {x + s, y, z}}));
  // Compares the whole list of calls, so it also fixes the material, the empty line and point
  // blocks, and the order of the faces.
  EXPECT_EQ(GlCalls(), SolidGroup(0, quads, {}, {}));
}

TEST_F(AppDrawTest, CornersAreSummedInDoubleThenRounded) {
  // x = 1 and s = 2/3: the float sum of the rounded terms would come out one
  // unit too large.
  AddCube(2, 0, 0, FACE_POS_X);
  CloseGroup(scene);
  Finish(0.5, 0.5, 0.5, 2.0 / 3);
  AppDraw();
  // x = (2 - 0.5) * 2/3 = 1, and y and z are (0 - 0.5) * 2/3 = -1/3.
  const double x = 1, y = -1.0 / 3, z = -1.0 / 3, s = 2.0 / 3;
  EXPECT_EQ(QuadsOfFirstGroup(),
            Quad(Normal(1, 0, 0), {{x + s, y, z}, {x + s, y + s, z}, {x + s, y + s, z + s}, {x + s, y, z + s}}));
}

struct FaceCase {
  unsigned char bit;
  GlCall normal;
  std::vector<Point> corners;
};

// Listed in the order in which a cube issues its faces, which AllSixFaces depends on; other tests
// pick entries by index. The corners run counter-clockwise as seen from outside the cube. For +x
// the first two sides are +y and then +z, whose cross product is +x, the same as the normal.
const std::vector<FaceCase> FACES = {
    {FACE_POS_X, Normal(1, 0, 0), {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
    {FACE_NEG_X, Normal(-1, 0, 0), {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}},
    {FACE_POS_Y, Normal(0, 1, 0), {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
    {FACE_NEG_Y, Normal(0, -1, 0), {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
    {FACE_POS_Z, Normal(0, 0, 1), {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
    {FACE_NEG_Z, Normal(0, 0, -1), {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}},
};

// One bit at a time, so a bit wired to the wrong face or to two faces shows up under its own
// number.
TEST_F(AppDrawTest, EachFaceBitIssuesItsFace) {
  for (const FaceCase& face : FACES) {
    SetUp();
    UnitCube(face.bit);
    AppDraw();
    EXPECT_EQ(QuadsOfFirstGroup(), Quad(face.normal, face.corners)) << "bit " << int(face.bit);
  }
}

Calls AllSixFaces() {
  Calls calls;
  for (const FaceCase& face : FACES) Append(calls, Quad(face.normal, face.corners));
  return calls;
}

TEST_F(AppDrawTest, WhichFacesACubeIssues) {
  struct Case {
    bool wireframe;
    unsigned char flags;
    Calls expected;
  };
  // Solid drawing follows the six low bits, while wireframe ignores the flags. With FACE_NEG_Z |
  // 128 the unused bit must neither add a face nor hide the real one.
  const std::vector<Case> cases = {
      {false, 63, AllSixFaces()},
      {false, 0, {}},                   // enclosed on all sides
      {false, 64 | 128, {}},            // the two unused bits draw nothing
      {false, FACE_NEG_Z | 128, Quad(FACES[5].normal, FACES[5].corners)},
      {true, 0, AllSixFaces()},         // wireframe shows hidden faces too
      {true, FACE_POS_Y, AllSixFaces()},
  };
  for (const Case& c : cases) {
    SetUp();
    wireframe = c.wireframe;
    UnitCube(c.flags);
    AppDraw();
    EXPECT_EQ(QuadsOfFirstGroup(), c.expected)
        << (c.wireframe ? "wireframe" : "solid") << ", flags " << int(c.flags);
  }
}

TEST_F(AppDrawTest, LongRunsOfHiddenCubesAreSkippedExactly) {
  // Two groups of 11 and 13 cubes in a row; only a few show their +x face,
  // some hold just the unused bits, the rest are enclosed.
  const std::vector<int> visible = {0, 9, 10, 12, 16, 23};
  for (int i = 0; i < 24; ++i) {
    bool shows = false;
    for (int v : visible) shows = shows || v == i;
    // Cubes 3, 8, 13 and 18 get just the unused bits, so they are non-zero bytes that still draw
    // nothing. Cube 23 also fits the pattern but is in the visible list, which takes precedence.
    AddCube(Coord(i), 0, 0, shows ? FACE_POS_X : (i % 5 == 3 ? 64 | 128 : 0));
    if (i == 10) CloseGroup(scene);
  }
  CloseGroup(scene);
  Finish(0, 0, 0, 1);

  AppDraw();
  Calls expected;
  for (int i : visible) {
    expected.push_back(Normal(1, 0, 0));
    // The first corner of a +x face is at x + 1, so this vertex tells which cube was drawn.
    expected.push_back(Vertex(i + 1, 0, 0));
  }
  Calls got;
  const Calls& all = GlCalls();
  for (size_t k = 0; k < all.size(); ++k) {
    // The closing normal of a group is (-1, 0, 0) and does not match, so only real faces are
    // collected. A normal is followed by at least one more call, which keeps k + 1 in range.
    if (all[k] == Normal(1, 0, 0)) {
      got.push_back(all[k]);
      got.push_back(all[k + 1]);
    }
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(GlCallsNamed({"glVertex3f"}).size(), 4 * visible.size());

  ClearGlCalls();
  wireframe = true;
  AppDraw();
  // 24 cubes with 6 faces of 4 corners each make 576 vertices.
  EXPECT_EQ(GlCallsNamed({"glVertex3f"}).size(), 24u * 24u);
}

// The pass over eight enclosed cubes at a time must see every face bit in
// every byte it passes over: one face of one cube in a row of nine that are
// otherwise enclosed is drawn, whichever face and whichever cube.
TEST_F(AppDrawTest, OneVisibleFaceInARunOfHiddenCubesIsDrawn) {
  for (const FaceCase& face : FACES) {
    // Nine cubes are one full step of eight and one left over, so the last position tests the
    // cubes that remain after the wide steps.
    for (int visible = 0; visible < 9; ++visible) {
      SetUp();
      for (int i = 0; i < 9; ++i) AddCube(Coord(i), 0, 0, i == visible ? face.bit : 0);
      CloseGroup(scene);
      Finish(0, 0, 0, 1);
      AppDraw();
      std::vector<Point> corners = face.corners;
      // With a scale of 1, cube number n is the unit cube moved by n along x.
      for (Point& p : corners) p.x += visible;
      EXPECT_EQ(QuadsOfFirstGroup(), Quad(face.normal, corners))
          << "bit " << int(face.bit) << " on cube " << visible << " of 9";
    }
  }
}

TEST_F(AppDrawTest, LineWidthAndPointSize) {
  struct Case {
    bool wireframe;
    double e;
    Calls expected;  // every glLineWidth and glPointSize of two groups
  };
  const double ln2 = std::log(2.0);
  // Solid sizes are 2 * exp(e) and 4 * exp(e), so e = ln 2 doubles them to 4 and 8. In wireframe
  // both sizes are fixed, and the width is set once while the point size is still set per group,
  // which leaves three calls for two groups.
  const std::vector<Case> cases = {
      {false, 0, {LineWidth(2), PointSize(4), LineWidth(2), PointSize(4)}},
      {false, ln2, {LineWidth(4), PointSize(8), LineWidth(4), PointSize(8)}},
      {false, -1, {LineWidth(2 * std::exp(-1.0)), PointSize(4 * std::exp(-1.0)),
                   LineWidth(2 * std::exp(-1.0)), PointSize(4 * std::exp(-1.0))}},
      // Once per frame, before the first group, whatever the magnification.
      {true, 0, {LineWidth(0.1), PointSize(1), PointSize(1)}},
      {true, ln2, {LineWidth(0.1), PointSize(1), PointSize(1)}},
  };
  for (const Case& c : cases) {
    SetUp();
    wireframe = c.wireframe;
    magnificationExponent = c.e;
    AddVertex(0, 0, 0);
    CloseGroup(scene);
    AddCell(1, 0, 0, 0, 1);
    CloseGroup(scene);
    Finish(0, 0, 0, 1);
    AppDraw();
    EXPECT_EQ(GlCallsNamed({"glLineWidth", "glPointSize"}), c.expected)
        << (c.wireframe ? "wireframe" : "solid") << ", e = " << c.e;
    if (c.wireframe) {
      // The width has to precede even the first group's material calls.
      EXPECT_EQ(GlCalls().front(), LineWidth(0.1));
    }
  }
}

TEST_F(AppDrawTest, GroupColorsRepeatAfterSix) {
  for (int g = 0; g < 8; ++g) {
    AddVertex(Coord(g), 0, 0);
    CloseGroup(scene);
  }
  Finish(0, 0, 0, 1);
  AppDraw();
  const Calls materials = GlCallsNamed({"glMaterialfv"});
  ASSERT_EQ(materials.size(), 8u);
  for (int g = 0; g < 8; ++g) {
    // Groups 6 and 7 take colours 0 and 1 again.
    const float* c = GROUP_COLORS[g % 6];
    EXPECT_EQ(materials[g],
              (GlCall{"glMaterialfv", {GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, Single(c[0]),
                                       Single(c[1]), Single(c[2]), Single(c[3])}}))
        << "group " << g;
  }
}

TEST_F(AppDrawTest, SquaresAreTwoQuadsBackToBack) {
  struct Case {
    Coord mask;
    Calls expected;
  };
  // Each square gives the quad facing the negative direction first, then the positive one. Both
  // start at the same corner and run round in opposite directions, so each side has its own normal
  // and matching winding. Masks without exactly two of the three axis bits give no quads.
  const std::vector<Case> cases = {
      {3, [] {
         Calls c = Quad(Normal(0, 0, -1), {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
         Append(c, Quad(Normal(0, 0, 1), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
         return c;
       }()},
      {5, [] {
         Calls c = Quad(Normal(0, -1, 0), {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
         Append(c, Quad(Normal(0, 1, 0), {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}));
         return c;
       }()},
      {6, [] {
         Calls c = Quad(Normal(-1, 0, 0), {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}});
         Append(c, Quad(Normal(1, 0, 0), {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}));
         return c;
       }()},
      // Not a square: nothing at all.
      {0, {}}, {1, {}}, {4, {}}, {7, {}}, {8, {}}, {-1, {}},
  };
  // Squares have no face flags, and wireframe must not change their calls.
  for (bool wire : {false, true}) {
    for (const Case& c : cases) {
      SetUp();
      wireframe = wire;
      AddCell(2, 0, 0, 0, c.mask);
      CloseGroup(scene);
      Finish(0, 0, 0, 1);
      AppDraw();
      EXPECT_EQ(QuadsOfFirstGroup(), c.expected) << "mask " << c.mask << (wire ? ", wireframe" : "");
    }
  }
}

TEST_F(AppDrawTest, SquareCornersTakeTheSquaresOwnPlane) {
  // spanMask 3 at z = 7: all eight corners lie at the square's z.
  AddCell(2, 2, 3, 7, 3);
  CloseGroup(scene);
  Finish(2, 3, 4, 0.5);
  AppDraw();
  // z = (7 - 4) * 0.5 = 1.5 for both quads. The square's low corner (2, 3) coincides with the
  // centre and lands on 0, and its edge is 0.5.
  Calls expected = Quad(Normal(0, 0, -1), {{0, 0, 1.5}, {0, 0.5, 1.5}, {0.5, 0.5, 1.5}, {0.5, 0, 1.5}});
  Append(expected, Quad(Normal(0, 0, 1), {{0, 0, 1.5}, {0.5, 0, 1.5}, {0.5, 0.5, 1.5}, {0, 0.5, 1.5}}));
  EXPECT_EQ(QuadsOfFirstGroup(), expected);
}

TEST_F(AppDrawTest, EdgesRunAlongTheirAxis) {
  struct Case {
    Coord mask;
    Calls expected;
  };
  // The start point is ((4 - 4.5) * 2, (5 - 5) * 2, (6 - 5.75) * 2) = (-1, 0, 0.5). The end point
  // is 2 further along the one axis of the mask; masks with no single axis bit draw no line.
  const std::vector<Case> cases = {
      {1, {Vertex(-1, 0, 0.5), Vertex(1, 0, 0.5)}},
      {2, {Vertex(-1, 0, 0.5), Vertex(-1, 2, 0.5)}},
      {4, {Vertex(-1, 0, 0.5), Vertex(-1, 0, 2.5)}},
      {0, {}}, {3, {}}, {5, {}}, {6, {}}, {7, {}}, {16, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    AddCell(1, 4, 5, 6, c.mask);
    CloseGroup(scene);
    Finish(4.5, 5, 5.75, 2);
    AppDraw();
    EXPECT_EQ(LinesOfFirstGroup(), c.expected) << "mask " << c.mask;
  }
}

TEST_F(AppDrawTest, EveryGroupDrawsOnlyItsOwnCells) {
  // Group 0: a cube, an edge and a vertex; group 1: empty in every set;
  // group 2: a square and a vertex.
  AddCube(0, 0, 0, FACE_POS_X);
  AddCell(1, 0, 0, 0, 2);
  AddVertex(1, 1, 1);
  CloseGroup(scene);
  // Closing twice in a row makes the empty group 1, whose start and end coincide in each cell set.
  CloseGroup(scene);
  AddCell(2, 0, 0, 0, 6);
  AddVertex(0, 1, 0);
  CloseGroup(scene);
  Finish(0, 0, 0, 1);
  AppDraw();

  Calls expected = SolidGroup(0, Quad(FACES[0].normal, FACES[0].corners),
                              {Vertex(0, 0, 0), Vertex(0, 1, 0)}, {Vertex(1, 1, 1)});
  // An empty group still uses up a colour, so the next one is drawn with colour 2.
  Append(expected, SolidGroup(1, {}, {}, {}));
  Calls square = Quad(Normal(-1, 0, 0), {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}});
  Append(square, Quad(Normal(1, 0, 0), {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}));
  Append(expected, SolidGroup(2, square, {}, {Vertex(0, 1, 0)}));
  EXPECT_EQ(GlCalls(), expected);
}

TEST_F(AppDrawTest, SceneWithoutGroupsDrawsNothing) {
  Finish(0, 0, 0, 1);
  AppDraw();
  EXPECT_EQ(GlCalls(), Calls{});
  wireframe = true;
  AppDraw();
  // No clearing is needed between the two draws, as the first one recorded nothing.
  EXPECT_EQ(GlCalls(), Calls{LineWidth(0.1)});
}

TEST_F(AppDrawTest, PreparedDemoSceneStartsWithItsFirstCube) {
  PrepareScene(scene);
  AppDraw();
  const Calls quads = QuadsOfFirstGroup();
  // Five visible faces of one normal and four vertices each make 25 calls; the indexes below rely
  // on that many being present.
  ASSERT_GE(quads.size(), 25u);
  // Normals stand at multiples of five. The missing (0, 1, 0) is the hidden +y face of the cube.
  const Calls normals = {quads[0], quads[5], quads[10], quads[15], quads[20]};
  EXPECT_EQ(normals, (Calls{Normal(1, 0, 0), Normal(-1, 0, 0), Normal(0, -1, 0), Normal(0, 0, 1),
                            Normal(0, 0, -1)}));
  // The first corner of the +x face, at x + s, with the same numbers as in the hand-built first
  // cube above.
  EXPECT_EQ(quads[1], Vertex(1.0 / 3 + 1.0 / 51, -28.0 / 51, 29.0 / 102));
  // Four groups, and of the demo's cells only cubes.
  EXPECT_EQ(GlCallsNamed({"glMaterialfv"}).size(), 4u);
  EXPECT_EQ(LinesOfFirstGroup(), Calls{});
}

}  // namespace
