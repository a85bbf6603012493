// The cubical set scene: everything the viewer shows, and the three hooks
// through which the viewer framework hosts it.
#pragma once

#include <istream>
#include <vector>

#include "pointsets/point_set.h"

// The most coordinates one cell may be written with; a cell that reaches
// this count is dropped, so the longest cell kept has 98.
constexpr int MAX_CELL_COORDS = 99;

// Visible-face bits of a cube: set when no cube of the scene covers that face.
enum : unsigned char {
  FACE_POS_X = 1,
  FACE_NEG_X = 2,
  FACE_POS_Y = 4,
  FACE_NEG_Y = 8,
  FACE_POS_Z = 16,
  FACE_NEG_Z = 32,
};

struct CubicalScene {
  // By the number of axes a cell spans: 0 vertices (x, y, z), 1 edges and
  // 2 squares (x, y, z, spanMask), 3 cubes (x, y, z of the minimal vertex).
  PointSet<Coord> cellSets[4];
  // One byte of FACE_ bits per cube, in cube index order; null until prepared.
  unsigned char* faceFlags;
  // Element g of groupEnds[d] is cellSets[d].pointCount when group g closed.
  std::vector<int> groupEnds[4];
  // Centre of the bounding box (x, y, z); null until prepared.
  double* center;
  // Scene to view coordinates: the longest side of the box spans -1 to 1.
  double drawScale;

  CubicalScene();
  ~CubicalScene();
  CubicalScene(const CubicalScene&) = delete;
  CubicalScene& operator=(const CubicalScene&) = delete;
};

// The one scene of the program, alive from static initialisation to exit.
extern CubicalScene scene;

// Appends each set's pointCount to its groupEnds, vertices first.
void CloseGroup(CubicalScene& scene);

// Reads one data file into the scene; 0 when it opened, -1 when it did not.
int ReadCellFile(CubicalScene& scene, const char* fileName);

// Reads a data file's text from a stream into the scene, as ReadCellFile
// does once the file is open; reads to the end or to the first bad cell and
// leaves the stream's state flags set as the reading left them. Returns 0.
int ReadCellStream(CubicalScene& scene, std::istream& in);

// Fills in the demo for an empty scene, then the face flags, centre and scale.
void PrepareScene(CubicalScene& scene);

// The application hooks.
void AppInit(int argc, char* argv[]);
void AppDraw();
void AppExit();
extern const char* specificHelpText;
