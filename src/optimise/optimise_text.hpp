#pragma once
// The optimisation's report as text: the cut list before and after, the figures across
// the band, the tolerance table, the evaluations and the time. Pure.

#include <string>

#include "optimise/run_optimise.hpp"

namespace vortelan {

std::string OptimiseText(const OptimiseReport& report, bool utf8);

// The cut list in the screen's form ("33.00 FEET,   6.96 INCHES") and in metres.
std::string FeetInchesOf(double metres);

}  // namespace vortelan
