#pragma once
// Runs `vortelan deck` and `vortelan check`: the deck or the report to standard output
// (or the deck's file), a failure to standard error; returns the exit status.

#include "cli/check_arguments.hpp"

namespace vortelan {

int RunCheckCommand(const CheckCommand& command);

}  // namespace vortelan
