#pragma once
// Chooses the terminal for this run from what standard input and output are.

#include <memory>
#include <string>

#include "console/terminal.hpp"

namespace vortelan {

// Full screen when standard output is a terminal, frames otherwise. Null, with a
// message in error, when the terminal cannot be used (an unknown TERM).
std::unique_ptr<Terminal> MakeTerminal(std::string& error);

}  // namespace vortelan
