// A stand-in for libGL that records every OpenGL call made through it, so
// that tests can compare the exact calls and arguments a function issues.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct GlCall {
  std::string name;
  // Every argument widened to double: enums, ints and floats convert exactly.
  // Pointer arguments are recorded as the values they point to.
  std::vector<double> args;
};

bool operator==(const GlCall& a, const GlCall& b);
inline bool operator!=(const GlCall& a, const GlCall& b) { return !(a == b); }
// For test failure messages: every float to its last digit.
void PrintTo(const GlCall& call, std::ostream* out);

// The calls recorded since the last ClearGlCalls, in order.
const std::vector<GlCall>& GlCalls();
void ClearGlCalls();

// The recorded calls with one of the given names, in order.
std::vector<GlCall> GlCallsNamed(const std::vector<std::string>& names);
