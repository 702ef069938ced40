#pragma once
// The trim's picture: the measured SWR, the model's as built and the predicted after
// the cut on one chart, FREQ and the band (FREQ given as a band, or --band) marked. Pure.

#include <string>

#include "trim/run_trim.hpp"

namespace vortelan {

std::string TrimSvg(const TrimReport& report);

}  // namespace vortelan
