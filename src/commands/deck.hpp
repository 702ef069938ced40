#pragma once
// `vortelan deck DESIGN FREQ`: the design's NEC2 deck to standard output or -o's file;
// with --trimmed, the deck of the design trimmed by a check. Returns the exit status.

#include "cli/requests.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

int Run(const cli::DeckRequest& request, Simulator& simulator);

}  // namespace vortelan::commands
