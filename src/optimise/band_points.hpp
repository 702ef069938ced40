#pragma once
// The band the optimiser works across, and the frequencies at which a design is
// judged there. Pure.

#include <vector>

namespace vortelan {

struct BandEdges {
  double low_mhz = 0;
  double high_mhz = 0;

  double Centre() const { return (low_mhz + high_mhz) / 2; }
};

// The edges and the centre; a band wider than 3 % of its centre gets more points, equally
// spaced, none further apart than 1.5 % of the centre. One point when the edges meet.
std::vector<double> BandPoints(const BandEdges& band);

}  // namespace vortelan
