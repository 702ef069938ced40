#pragma once
// The figures of a design across the band, and the single number that the search makes
// smallest for a goal and its limits. Pure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/engine/nec_output.hpp"
#include "check/model/search_goal.hpp"
#include "rf/impedance_point.hpp"

namespace vortelan {

// The figures of one design at one frequency of the band: the feed point's impedance, and
// what the search weighs.
struct BandPoint : rf::ImpedancePoint {
  double swr = 0;            // on the line of z0; with a feed line, at the rig
  double gain_dbi = 0;       // the forward maximum, when the pattern was taken
  double elevation_deg = 0;  // of that maximum
  double fb_db = 0;          // front to back at that elevation
  std::vector<PatternPoint> pattern;
};

struct AcrossBand {
  std::vector<BandPoint> points;
  bool pattern = false;  // gain and F/B were taken

  double WorstGain() const;
  double WorstFb() const;
  double WorstSwr() const;
};

// Lower is better. Gain and F/B count in dB, SWR as itself; F/B alone is maximised on
// the field ratio of back to front, which a search follows better than dB near a null;
// the limits are penalties, a little inside them so that the answer holds them.
double Loss(const AcrossBand& figures, const Goal& goal, const Limits& limits);

// The limits that the figures miss, each with its best: "SWR <= 2 across the band (the
// worst is 2.69)".
std::vector<std::string> UnmetLimits(const AcrossBand& figures, const Limits& limits);

}  // namespace vortelan
