#pragma once
// `vortelan check DESIGN FREQ`: the report to standard output, the picture and the CSV
// to their files, a failure to standard error; returns the exit status.

#include "cli/requests.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

int Run(const cli::CheckRequest& request, Simulator& simulator);

}  // namespace vortelan::commands
