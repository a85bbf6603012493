// Definitions of the OpenGL entry points that the drawing code calls; this
// file takes the place of libGL in the recording tests.
#include "tests/drawing/gl_recorder.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

// The one log behind the whole recorder. A static inside a function is built on first use, so an
// OpenGL call made while another file's globals are being constructed still finds it ready.
std::vector<GlCall>& Calls() {
  static std::vector<GlCall> calls;
  return calls;
}

void Record(const char* name, std::initializer_list<double> args) {
  Calls().push_back(GlCall{name, std::vector<double>(args)});
}

void RecordWithArray(const char* name, std::initializer_list<double> args,
                     const GLfloat* values, int count) {
  // The values are copied during the call, so the caller may reuse its array afterwards. They
  // follow the scalar arguments: a glMaterialfv call with a colour gives face, pname and four
  // components, six entries.
  GlCall call{name, std::vector<double>(args)};
  for (int i = 0; i < count; ++i) call.args.push_back(values[i]);
  Calls().push_back(call);
}

// How many values a pointer argument carries, by its parameter name.
int VectorLength(GLenum pname) {
  switch (pname) {
    case GL_SHININESS:
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
    case GL_FOG_DENSITY:
    case GL_FOG_MODE:
    case GL_FOG_START:
    case GL_FOG_END:
      return 1;
    case GL_SPOT_DIRECTION:
      return 3;
    // Colours and positions. The count decides how far the caller's array is read, so a name that
    // carries fewer values needs a case above.
    default:
      return 4;
  }
}

}  // namespace

bool operator==(const GlCall& a, const GlCall& b) {
  // Exact, with no tolerance: the argument counts must agree and then each value.
  return a.name == b.name && a.args == b.args;
}

void PrintTo(const GlCall& call, std::ostream* out) {
  *out << call.name << "(";
  for (size_t i = 0; i < call.args.size(); ++i) {
    char text[40];
    // Nine significant digits tell any two different floats apart; 0.1f prints as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", call.args[i]);
    *out << (i ? ", " : "") << text;
  }
  *out << ")";
}

// A reference to the live log: later calls extend it and ClearGlCalls empties it, so copy it to
// keep a snapshot.
const std::vector<GlCall>& GlCalls() { return Calls(); }

void ClearGlCalls() { Calls().clear(); }

std::vector<GlCall> GlCallsNamed(const std::vector<std::string>& names) {
  std::vector<GlCall> found;
  for (const GlCall& call : Calls()) {
    // Whole names only, so glMaterialf does not also bring in glMaterialfv. An empty list of names
    // finds nothing.
    if (std::find(names.begin(), names.end(), call.name) != names.end()) found.push_back(call);
  }
  return found;
}

extern "C" {

// Integer arguments need the explicit double(): braces reject a narrowing conversion, while floats
// widen without a cast.
void glBegin(GLenum mode) { Record("glBegin", {double(mode)}); }
void glEnd() { Record("glEnd", {}); }
// The coordinates arrive already rounded to float, so an expected value must be too: 0.1f matches,
// the double 0.1 does not.
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { Record("glVertex3f", {x, y, z}); }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { Record("glNormal3f", {x, y, z}); }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { Record("glColor4f", {r, g, b, a}); }
void glLineWidth(GLfloat width) { Record("glLineWidth", {width}); }
void glPointSize(GLfloat size) { Record("glPointSize", {size}); }
void glEnable(GLenum cap) { Record("glEnable", {double(cap)}); }
void glDisable(GLenum cap) { Record("glDisable", {double(cap)}); }
void glCullFace(GLenum mode) { Record("glCullFace", {double(mode)}); }
void glColorMaterial(GLenum face, GLenum mode) {
  Record("glColorMaterial", {double(face), double(mode)});
}
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) {
  RecordWithArray("glMaterialfv", {double(face), double(pname)}, params, VectorLength(pname));
}
void glMaterialf(GLenum face, GLenum pname, GLfloat param) {
  Record("glMaterialf", {double(face), double(pname), param});
}
// With 128 this records the same arguments as glMaterialf would; only the name keeps the two calls
// unequal.
void glMateriali(GLenum face, GLenum pname, GLint param) {
  Record("glMateriali", {double(face), double(pname), double(param)});
}
void glMatrixMode(GLenum mode) { Record("glMatrixMode", {double(mode)}); }
void glLoadIdentity() { Record("glLoadIdentity", {}); }
void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  Record("glFrustum", {l, r, b, t, n, f});
}
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
  Record("glOrtho", {l, r, b, t, n, f});
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { Record("glTranslatef", {x, y, z}); }
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
  Record("glViewport", {double(x), double(y), double(w), double(h)});
}

}  // extern "C"
