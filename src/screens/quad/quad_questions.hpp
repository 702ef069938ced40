#pragma once
// The questions after the quad's report: the hard copy and the rerun.

#include "formulas/quad.hpp"

namespace vortelan {

class Console;

// Asks for a hard copy below the report until Y, y, N or n; prints it on Y or y.
void OfferHardCopy(Console& console, const QuadLengths& design);

// Clears the screen and asks whether to run the quad again: true for Y or y.
bool AskRerun(Console& console);

}  // namespace vortelan
