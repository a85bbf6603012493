/*
 * Draws the scene with OpenGL's fixed-function pipeline in two stages. The first loads lights,
 * depth test and fog parameters into a new context, where they persist. Each frame then clears,
 * rebuilds the model-view matrix and switches lights, fog, polygon mode and culling from the view
 * state before the scene draws itself. Both stages act on whatever context is current, and the
 * projection must already be set.
 */
#include "viewer/canvas_drawing.h"

#include <GL/gl.h>

#include "scene/cubical_scene.h"
#include "viewer/view_state.h"

// Two coloured directional lights for the solid view; the wireframe view is
// lit by a white ambient light alone.
static const GLfloat light0Ambient[4] = {0.0f, 0.2f, 0.3f, 1.0f};
static const GLfloat light0Diffuse[4] = {0.3f, 0.3f, 0.5f, 1.0f};
static const GLfloat light0Specular[4] = {0.3f, 0.3f, 1.0f, 1.0f};
// The fourth component 0 makes this a direction towards the light, not a place.
static const GLfloat light0Position[4] = {0.0f, 1.0f, 1.5f, 0.0f};
static const GLfloat light1Ambient[4] = {0.3f, 0.1f, 0.0f, 1.0f};
static const GLfloat light1Diffuse[4] = {0.5f, 0.3f, 0.3f, 1.0f};
static const GLfloat light1Specular[4] = {1.0f, 0.3f, 0.3f, 1.0f};
static const GLfloat light1Position[4] = {1.5f, 1.0f, 0.0f, 0.0f};
static const GLfloat light7Ambient[4] = {1.0f, 1.0f, 1.0f, 1.0f};

static const GLfloat fogColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

long canvasFramesDrawn = 0;

void SetFixedCanvasState() {
  glEnable(GL_LIGHTING);
  glLightfv(GL_LIGHT0, GL_AMBIENT, light0Ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, light0Diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, light0Specular);
  glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT1, GL_AMBIENT, light1Ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, light1Diffuse);
  glLightfv(GL_LIGHT1, GL_SPECULAR, light1Specular);
  glLightfv(GL_LIGHT1, GL_POSITION, light1Position);
  glEnable(GL_LIGHT1);
  // Lights other than GL_LIGHT0 start with black diffuse and specular, so ambient is all this one
  // gives.
  glLightfv(GL_LIGHT7, GL_AMBIENT, light7Ambient);
  glDisable(GL_LIGHT7);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_COLOR_MATERIAL);
  // Whether fog is on is decided at every frame.
  glFogi(GL_FOG_MODE, GL_EXP2);
  // At eye distance 2.5 the factor is exp(-(0.4 * 2.5)^2), so about 37% of a fragment's own colour
  // remains.
  glFogf(GL_FOG_DENSITY, 0.4f);
  glFogfv(GL_FOG_COLOR, fogColor);
}

void DrawCanvasFrame() {
  glClearColor(backgroundColor[0], backgroundColor[1], backgroundColor[2], backgroundColor[3]);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // SetProjection leaves the model-view matrix selected.
  glLoadIdentity();
  // The matrix written last acts on vertices first: the scene turns about its own origin and is
  // then shifted.
  glTranslatef(0.0f, 0.0f, 0.75f);
  glMultMatrixf(rotationMatrix);

  // OpenGL keeps these settings between frames, so each branch must also undo what the other one
  // set.
  if (wireframe) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_LIGHT7);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
  } else {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LIGHT7);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
  }
  if (fog)
    glEnable(GL_FOG);
  else
    glDisable(GL_FOG);
  // Wireframe shows the far sides too; solid cubes hide their back faces.
  if (wireframe)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);

  AppDraw();
  glFinish();
  ++canvasFramesDrawn;
}
