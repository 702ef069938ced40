#pragma once
// Runs `vortelan optimise`: the report to standard output, the picture and the deck to
// their files, the progress on a terminal's standard error; returns the exit status.

#include "cli/optimise_arguments.hpp"

namespace vortelan {

int RunOptimiseCommand(const OptimiseCommand& command);

}  // namespace vortelan
