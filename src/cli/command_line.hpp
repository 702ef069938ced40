#pragma once
// The command line: no arguments (or only "--") runs the program; --help and --version
// answer; anything else is a usage error (status 2). Options come first, "--" ends
// them, and the first word after them would name a subcommand.

#include <string>
#include <string_view>

#include "cli/check_arguments.hpp"
#include "cli/measure_arguments.hpp"
#include "cli/optimise_arguments.hpp"

namespace vortelan {

enum class Action {
  kRun,       // run the program full screen (or on redirected keys)
  kAnswer,    // write out and err, then exit with status
  kCheck,     // `vortelan deck ...` or `vortelan check ...`: run `check`
  kMeasure,   // `vortelan measure ...`: a sweep from the analyser
  kOptimise,  // `vortelan optimise ...`: run `optimise`
};

struct CommandLine {
  Action action = Action::kRun;
  int status = 0;   // the exit status of an answer
  std::string out;  // for standard output
  std::string err;  // for standard error
  CheckCommand check;
  MeasureCommand measure;
  OptimiseCommand optimise;
};

inline constexpr int kUsageErrorStatus = 2;

CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace vortelan
