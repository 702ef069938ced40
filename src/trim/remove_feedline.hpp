#pragma once
// A measurement taken at the rig end of a feed line, turned into the one at the
// antenna's feed point (de-embedded with the line's own model). Pure.

#include <string>

#include "measure/measurement.hpp"
#include "numeric/result.hpp"
#include "rf/feedline.hpp"

namespace vortelan {

// The measurement at the feed point, or the refusal of an SWR-only one: without its phase
// the line cannot be removed.
Result<Measurement> RemoveFeedline(const Measurement& measurement, const rf::Feedline& feedline);

}  // namespace vortelan
