#pragma once
// The band the optimiser works across: a named amateur band or two edges, and the
// frequencies at which a design is judged there. Pure.

#include <optional>
#include <string_view>
#include <vector>

namespace vortelan {

struct BandEdges {
  double low_mhz = 0;
  double high_mhz = 0;

  double Centre() const { return (low_mhz + high_mhz) / 2; }
};

// "20m", "40M", ...: the amateur allocation of ITU Region 2; none for another word.
std::optional<BandEdges> AmateurBand(std::string_view name);

// The edges and the centre; a band wider than 3 % of its centre gets more points, equally
// spaced, none further apart than 1.5 % of the centre. One point when the edges meet.
std::vector<double> BandPoints(const BandEdges& band);

}  // namespace vortelan
