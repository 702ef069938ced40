#pragma once
// What the search is after, in a ham's words (the worst-case gain, front-to-back or SWR
// across the band, or a weighted mix), the limits it must hold, and the single number
// that the search makes smallest. Pure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/engine/nec_output.hpp"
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

// Weights of the worst-case figures; the default is the gain alone.
struct Goal {
  double gain = 1;
  double fb = 0;
  double swr = 0;
};

struct GoalParse {
  std::optional<Goal> goal;
  std::string error;
};

// "gain", "fb", "swr", or a mix with weights: "gain,fb=0.5", "swr=2,gain".
GoalParse ParseGoal(std::string_view text);

// "worst-case forward gain", "worst-case gain + 0.5 x worst-case F/B", ...
std::string GoalText(const Goal& goal);

struct Limits {
  double swr_max = 2;
  std::optional<double> fb_min;
};

// Whether the figures need the pattern (the gain or F/B in the goal or the limits).
bool NeedsPattern(const Goal& goal, const Limits& limits);

// Lower is better. Gain and F/B count in dB, SWR as itself; F/B alone is maximised on
// the field ratio of back to front, which a search follows better than dB near a null;
// the limits are penalties, a little inside them so that the answer holds them.
double Loss(const AcrossBand& figures, const Goal& goal, const Limits& limits);

// The limits that the figures miss, each with its best: "SWR <= 2 across the band (the
// worst is 2.69)".
std::vector<std::string> UnmetLimits(const AcrossBand& figures, const Limits& limits);

}  // namespace vortelan
