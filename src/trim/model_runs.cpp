#include "trim/model_runs.hpp"

#include <cmath>
#include <utility>

#include "check/engine/nec2c_answer.hpp"

namespace vortelan {

std::optional<CheckFailure> ModelRuns::Sweep(const WireModel& model,
                                             const std::vector<std::string>& comments,
                                             const FrequencySweep& sweep,
                                             std::vector<SweepPoint>& points) {
  std::vector<double> mhz;
  for (int i = 0; i < sweep.count; ++i) mhz.push_back(sweep.At(i));
  ModelImpedances runs = RunAtEach(model, comments, mhz, runner_, slots_);
  if (runs.failure) return runs.failure;
  points.clear();
  for (std::size_t i = 0; i < mhz.size(); ++i) {
    const Impedance z = runs.impedances[i];
    points.push_back({mhz[i], z.r_ohm, z.x_ohm, Swr(z, z0_ohm_)});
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
