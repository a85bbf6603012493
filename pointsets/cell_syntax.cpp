#include "pointsets/cell_syntax.h"

void SkipBlanksAndComments(std::istream& in) {
  for (;;) {
    int c = cell_chars::Peek(in);
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      cell_chars::Bump(in);
    } else if (c == ';') {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    } else {
      return;
    }
  }
}

int ClosingBracket(int c) {
  switch (c) {
    case '(': return ')';
    case '/': return '/';
    case '<': return '>';
    case '[': return ']';
    case '{': return '}';
    default: return -1;
  }
}
