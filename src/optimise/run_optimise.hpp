#pragma once
// One optimisation: the screen's beam judged across the band, the search (on the cheap
// ground where that is close), its answer judged again with the full model, and how much
// each length matters. Never exits: a failure is a value.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/engine/check_report.hpp"
#include "check/engine/nec2c_runner.hpp"
#include "optimise/band_points.hpp"
#include "optimise/beam_space.hpp"
#include "optimise/goal.hpp"

namespace vortelan {

struct OptimiseRequest {
  CheckRequest check;  // the design, the frequency of its screen, the check's options
  BandEdges band;
  Goal goal;
  Limits limits;
  std::optional<BoomLimit> boom_max;
  std::uint64_t seed = 1;
  std::optional<int> budget;  // the most evaluations of the search; unset: the plan's own
  int curve_points = 0;       // the picture's curves: before and after at this many points
};

// How gain, F/B and worst SWR move when one length is longer or shorter by `delta_m`.
struct ToleranceRow {
  std::string name;
  double delta_m = 0;
  AcrossBand longer, shorter;
};

struct OptimiseReport {
  OptimiseRequest request;
  double height_m = 0;
  std::optional<double> boom_max_m;
  AntennaLengths screen;
  BeamCut before, after;
  AcrossBand before_figures, after_figures;  // the full model
  AcrossBand before_curve, after_curve;      // at curve_points across the band, when asked
  std::vector<std::string> unmet;            // the limits the answer misses, with its best
  std::vector<ToleranceRow> tolerance;
  std::string deck;  // the optimised antenna across the band
  long evaluations = 0;
  double seconds = 0;
  bool stopped = false;       // a signal: after is the best so far, its figures the search's
  int stop_status = 0;        // when stopped: 128 + the signal
  bool cheap_ground = false;  // the search ran on the reflection-coefficient ground
};

// Told after each evaluation, one call at a time: how many so far, the best figures.
using OptimiseProgress = std::function<void(long evaluations, const AcrossBand& best)>;

Result<OptimiseReport> RunOptimise(const OptimiseRequest& request, Nec2cRunner& runner,
                                   JobSlots& slots, const OptimiseProgress& progress);

// The boom limit in metres at the band's centre.
double BoomMetres(const BoomLimit& limit, double centre_mhz);

}  // namespace vortelan
