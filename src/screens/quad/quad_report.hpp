#pragma once
// The quad's report lines, on the screen and on paper.

#include "formulas/quad.hpp"

namespace vortelan {

class Console;

// Clears the screen and writes the report on rows 1-20; the writing position ends
// at the start of row 21.
void WriteQuadReport(Console& console, const QuadLengths& design);

// The hard copy: 21 printer statements, the screen left as it is.
void PrintQuadCopy(Console& console, const QuadLengths& design);

}  // namespace vortelan
