#pragma once
// The command line: no arguments (or only "--") runs the program; --help and --version
// answer; the first word after the options names a verb of the verb table, whose own
// reader takes the words after it; anything else is a usage error. Pure but for
// VORTELAN_REGION, read when --region is not given.

#include "cli/requests.hpp"

namespace vortelan {

cli::Request ReadCommandLine(int argc, const char* const* argv);

}  // namespace vortelan
