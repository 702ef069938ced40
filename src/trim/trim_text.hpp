#pragma once
// The trim's report as text: the measurement, the model as built, the cut as a ham
// makes it, the prediction, the warnings. Pure.

#include <string>
#include <string_view>

#include "trim/run_trim.hpp"

namespace vortelan {

std::string TrimText(const TrimReport& report, bool utf8);

// Where a ham makes a change of change_m on the part `name`: "cut 2.1 in (55 mm) from
// each end" of a dipole, "add 1.0 in (25 mm) to each side" of a loop.
std::string CutAdvice(Design design, std::string_view name, double change_m);

// "cut 4.3 in (110 mm)" or "add 4.3 in (110 mm)", of a change in metres.
std::string CutWords(double change_m);

}  // namespace vortelan
