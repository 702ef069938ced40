#pragma once
// The wire model at chosen frequencies through nec2c, a run a frequency on the shared
// workers. Never exits: a failure is a value.

#include <optional>
#include <string>
#include <vector>

#include "check/engine/check_report.hpp"
#include "check/engine/nec2c_runner.hpp"
#include "check/engine/sweep_analysis.hpp"
#include "check/model/nec_deck.hpp"
#include "check/model/wire_model.hpp"
#include "rf/impedance_point.hpp"

namespace vortelan {

class ModelRuns {
 public:
  ModelRuns(Nec2cRunner& runner, JobSlots& slots) : runner_(runner), slots_(slots) {}

  // The impedance at every frequency of `sweep`, sorted; or the failure.
  Status Sweep(const WireModel& model, const std::vector<std::string>& comments,
               const FrequencySweep& sweep, std::vector<rf::ImpedancePoint>& points);

  // The resonance nearest `near_mhz` from a run at near_mhz and near_mhz (1 ± step): the
  // reactance's zero between two of them, or extrapolated along its slope. NaN where
  // the reactance falls there.
  Status ResonanceNear(const WireModel& model, const std::vector<std::string>& comments,
                       double near_mhz, double step, double& resonance_mhz,
                       rf::ImpedancePoint& at_near);

 private:
  Nec2cRunner& runner_;
  JobSlots& slots_;
};

}  // namespace vortelan
