/*
 * Forwards two global functions to the inline cell_chars helpers.
 */
#include "pointsets/cell_syntax.h"

void SkipBlanksAndComments(std::istream& in) { cell_chars::SkipBlanks(in); }

// A '/' closes itself.
int ClosingBracket(int c) { return cell_chars::Closer(c); }
