#include "trim/model_runs.hpp"

#include <cmath>
#include <utility>

#include "check/engine/nec2c_answer.hpp"

namespace vortelan {

Status ModelRuns::Sweep(const WireModel& model, const std::vector<std::string>& comments,
                        const FrequencySweep& sweep, std::vector<rf::ImpedancePoint>& points) {
  std::vector<double> mhz;
  for (int i = 0; i < sweep.count; ++i) mhz.push_back(sweep.At(i));
  Result<std::vector<rf::Impedance>> runs = RunAtEach(model, comments, mhz, runner_, slots_);
  if (!runs) return runs.failure();
  points.clear();
  for (std::size_t i = 0; i < mhz.size(); ++i) points.push_back({mhz[i], (*runs)[i]});
  points = SortedSweep(std::move(points));
  return Ok();
}

Status ModelRuns::ResonanceNear(const WireModel& model, const std::vector<std::string>& comments,
                                double near_mhz, double step, double& resonance_mhz,
                                rf::ImpedancePoint& at_near) {
  std::vector<rf::ImpedancePoint> points;
  if (Status ran = Sweep(model, comments, {near_mhz * (1 - step), near_mhz * step, 3}, points);
      !ran)
    return ran;
  at_near = points[1];
  if (auto lo = RisingCrossingNear(points, near_mhz)) {
    resonance_mhz = CrossingMhz(points, *lo);
    return Ok();
  }
  const rf::ImpedancePoint& a = points.front();
  const rf::ImpedancePoint& b = points.back();
  const double slope = (b.z_ohm.imag() - a.z_ohm.imag()) / (b.mhz - a.mhz);
  resonance_mhz = slope > 0 ? at_near.mhz - at_near.z_ohm.imag() / slope : std::nan("");
  return Ok();
}

}  // namespace vortelan
