#pragma once
// The full-screen program (or its frames on redirected keys), with the printer that
// VORTELAN_LPT1 names; returns the exit status.

#include "platform/terminal_factory.hpp"

namespace vortelan::commands {

int RunScreenProgram(WaitStrategy wait);

}  // namespace vortelan::commands
