#pragma once
// The optimisation as a picture: SWR, gain and F/B across the band before and after,
// and the elevation pattern at the band's centre after and before. Pure.

#include <string>

#include "optimise/run_optimise.hpp"

namespace vortelan {

std::string OptimiseSvg(const OptimiseReport& report);

}  // namespace vortelan
