#pragma once
// Chooses the terminal for this run from what standard input and output are.

#include <memory>
#include <string>

#include "console/terminal.hpp"

namespace vortelan {

enum class WaitStrategy {
  kSleep,     // a wait for keys sleeps until a key or its time-out
  kBusyPoll,  // every wait returns at once (the benchmark's reference)
};

// Full screen when standard output is a terminal, frames otherwise. Null, with a
// message in error, when the terminal cannot be used (an unknown TERM).
std::unique_ptr<Terminal> MakeTerminal(std::string& error,
                                       WaitStrategy wait = WaitStrategy::kSleep);

}  // namespace vortelan
