#pragma once
// The trim's report as text: the measurement, the model as built, the cut as a ham
// makes it, the prediction, the warnings. Pure.

#include <string>

#include "trim/run_trim.hpp"

namespace vortelan {

std::string TrimText(const TrimReport& report, bool utf8);

// "cut 4.3 in (110 mm)" or "add 4.3 in (110 mm)", of a change in metres.
std::string CutWords(double change_m);

}  // namespace vortelan
