#pragma once
// What a search for a beam's lengths is asked for, in a ham's words: the band, the goal
// (the worst-case gain, front-to-back or SWR across the band, or a weighted mix), the
// limits it must hold and the longest boom. Pure.

#include <optional>
#include <string>
#include <string_view>

#include "numeric/result.hpp"

namespace vortelan {

struct BandEdges {
  double low_mhz = 0;
  double high_mhz = 0;

  double Centre() const { return (low_mhz + high_mhz) / 2; }
};

// Weights of the worst-case figures; the default is the gain alone.
struct Goal {
  double gain = 1;
  double fb = 0;
  double swr = 0;
};

// "gain", "fb", "swr", or a mix with weights: "gain,fb=0.5", "swr=2,gain".
Result<Goal> ParseGoal(std::string_view text);

// "worst-case forward gain", "worst-case gain + 0.5 x worst-case F/B", ...
std::string GoalText(const Goal& goal);

struct Limits {
  double swr_max = 2;
  std::optional<double> fb_min;
};

// Whether the figures need the pattern (the gain or F/B in the goal or the limits).
bool NeedsPattern(const Goal& goal, const Limits& limits);

// The longest boom as given: metres, or wavelengths at the band's centre ("0.3wl").
struct BoomLimit {
  double value = 0;
  bool wavelengths = false;
};

}  // namespace vortelan
