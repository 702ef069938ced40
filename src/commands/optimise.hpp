#pragma once
// `vortelan optimise`: the report to standard output, the picture and the deck to their
// files, the progress on a terminal's standard error; returns the exit status.

#include "cli/requests.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

int Run(const cli::OptimiseRequest& request, Simulator& simulator);

}  // namespace vortelan::commands
