#pragma once
// The band the optimiser works across, and the frequencies at which a design is
// judged there. Pure.

#include <vector>

#include "check/model/search_goal.hpp"

namespace vortelan {

// The edges and the centre; a band wider than 3 % of its centre gets more points, equally
// spaced, none further apart than 1.5 % of the centre. One point when the edges meet.
std::vector<double> BandPoints(const BandEdges& band);

}  // namespace vortelan
