#pragma once
// A measurement taken at the rig end of a feed line, turned into the one at the
// antenna's feed point (de-embedded with the line's own model). Pure.

#include <string>

#include "measure/measurement.hpp"
#include "rf/feedline.hpp"

namespace vortelan {

struct FeedlineRemoval {
  Measurement measurement;
  std::string error;  // an SWR-only measurement: without its phase the line cannot be removed
};

FeedlineRemoval RemoveFeedline(const Measurement& measurement, const rf::Feedline& feedline);

}  // namespace vortelan
