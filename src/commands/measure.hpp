#pragma once
// `vortelan measure`: one sweep from the analyser, written whole to its file; a fault to
// standard error. Returns the exit status.

#include "cli/requests.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

// The simulator is not used: measure runs no model.
int Run(const cli::MeasureRequest& request, Simulator& simulator);

}  // namespace vortelan::commands
