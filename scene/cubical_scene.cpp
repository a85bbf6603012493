// The scene record, its one instance and the application hooks.
#include "scene/cubical_scene.h"

#include <GL/gl.h>

CubicalScene::CubicalScene()
    : faceFlags(nullptr), center(nullptr), drawScale(0) {
  // Vertices and cubes are stored by x, y, z; edges and squares also keep
  // the mask of the axes they span.
  cellSets[0].SetDimension(3);
  cellSets[1].SetDimension(4);
  cellSets[2].SetDimension(4);
  cellSets[3].SetDimension(3);
}

// The two arrays go first; the members then fall in reverse order of
// declaration: groupEnds[3] down to groupEnds[0], then cellSets[3] down to
// cellSets[0].
CubicalScene::~CubicalScene() {
  delete[] faceFlags;
  faceFlags = nullptr;
  delete[] center;
  center = nullptr;
}

CubicalScene scene;

void CloseGroup(CubicalScene& s) {
  for (int d = 0; d < 4; ++d) s.groupEnds[d].push_back(s.cellSets[d].pointCount);
}

void AppInit(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) ReadCellFile(scene, argv[i]);
  PrepareScene(scene);
  // Outside wireframe mode the canvas culls, and the faces turned away go.
  glCullFace(GL_BACK);
}

void AppExit() {}

const char* specificHelpText =
    "Call this program with one or more names of text files\n"
    "to display cubical sets defined in those files.\n"
    "Each cube is of size 1 and is defined by its vertex\n"
    "with the minimal coordinates, e.g. (0,1,-1) defines\n"
    "the cube [0,1]x[1,2]x[-1,0].\n"
    "Each set of cubes is displayed in different color\n"
    "(there are 6 colors available).";
