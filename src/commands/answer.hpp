#pragma once
// The command line's own answers: the help or the version on standard output, or a
// usage error on standard error (status kUsageRefusal).

#include "cli/requests.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

int Run(const cli::AnswerRequest& request, Simulator& simulator);
int Run(const cli::UsageErrorRequest& request, Simulator& simulator);

}  // namespace vortelan::commands
