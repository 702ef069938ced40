#pragma once
// One whole check: the coarse pass with the pattern of a beam, then side by side the
// refinement at the resonance and the 2:1 edges, the trim and an azimuth cut. Never
// exits: a failure is a value.

#include <string>

#include "check/engine/check_report.hpp"
#include "check/engine/nec2c_runner.hpp"
#include "check/model/check_options.hpp"

namespace vortelan {

// Runs every nec2c run through `runner`, at most slots.count() at once (the slots may
// be shared with other checks running in other threads).
Result<CheckReport> RunCheck(const CheckRequest& request, Nec2cRunner& runner, JobSlots& slots);

// The deck of `vortelan deck`: the design as its screen computes it, every antenna
// length scaled by `scale` (a trim's factor; 1: as designed), swept over FREQ ±10 % in
// 0.1 % steps (201 frequencies), with the pattern cards of a beam.
Result<std::string> CheckDeck(const CheckRequest& request, double scale = 1);

}  // namespace vortelan
