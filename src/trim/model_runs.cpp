#include "trim/model_runs.hpp"

#include <algorithm>
#include <cmath>

#include "check/engine/nec2c_answer.hpp"
#include "check/engine/nec_output.hpp"

namespace vortelan {

std::optional<CheckFailure> ModelRuns::Sweep(const WireModel& model,
                                             const std::vector<std::string>& comments,
                                             const FrequencySweep& sweep,
                                             std::vector<SweepPoint>& points) {
  const int runs = std::max(1, std::min(sweep.count, slots_.count()));
  const int per_run = (sweep.count + runs - 1) / runs;
  std::vector<FrequencySweep> pieces;
  for (int first = 0; first < sweep.count; first += per_run)
    pieces.push_back({sweep.At(first), sweep.step_mhz, std::min(per_run, sweep.count - first)});

  std::vector<std::string> decks;
  for (const FrequencySweep& piece : pieces)
    decks.push_back(WriteDeck(model, {comments, piece, false}));
  const std::vector<Nec2cRun> results = slots_.RunAll(runner_, decks);

  points.clear();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (results[i].status != Nec2cStatus::kOk) return FailureOf(results[i]);
    NecParse parse = ParseNecOutput(results[i].output);
    if (!parse.error.empty()) return CheckFailure{"cannot read nec2c's output: " + parse.error, 1};
    if (static_cast<int>(parse.output.impedances.size()) != pieces[i].count)
      return CheckFailure{"nec2c's output holds other frequencies than its deck asks for", 1};
    for (int k = 0; k < pieces[i].count; ++k) {
      const Impedance z = parse.output.impedances[static_cast<std::size_t>(k)];
      points.push_back({pieces[i].At(k), z.r_ohm, z.x_ohm, Swr(z, z0_ohm_)});
    }
  }
  points = SortedSweep(std::move(points));
  return std::nullopt;
}

std::optional<CheckFailure> ModelRuns::ResonanceNear(const WireModel& model,
                                                     const std::vector<std::string>& comments,
                                                     double near_mhz, double step,
                                                     double& resonance_mhz, SweepPoint& at_near) {
  std::vector<SweepPoint> points;
  if (auto failure = Sweep(model, comments, {near_mhz * (1 - step), near_mhz * step, 3}, points))
    return failure;
  at_near = points[1];
  if (auto lo = RisingCrossingNear(points, near_mhz)) {
    resonance_mhz = CrossingMhz(points, *lo);
    return std::nullopt;
  }
  const SweepPoint& a = points.front();
  const SweepPoint& b = points.back();
  const double slope = (b.x_ohm - a.x_ohm) / (b.mhz - a.mhz);
  resonance_mhz = slope > 0 ? at_near.mhz - at_near.x_ohm / slope : std::nan("");
  return std::nullopt;
}

}  // namespace vortelan
