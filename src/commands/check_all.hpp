#pragma once
// `vortelan check all FREQ`: the eight checks side by side on the shared slots, the
// comparison table (or the JSON list) and the SVG and CSV files; returns the exit status.

#include <string>
#include <vector>

#include "check/engine/check_report.hpp"
#include "cli/requests.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

int Run(const cli::CheckAllRequest& request, Simulator& simulator);

struct CheckAllAnswer {
  std::string out;                    // for standard output
  std::vector<std::string> messages;  // for standard error, each said as a diagnostic
  int status = 0;                     // 1 when any row failed or a file could not be written
};

// The table (or the list) of the eight outcomes, in the order of AllDesignRows(), and
// the files written; `utf8`: the locale's ohm and degree signs, else ASCII.
CheckAllAnswer CheckAllAnswerOf(const cli::CheckAllRequest& request,
                                const std::vector<Result<CheckReport>>& outcomes, bool utf8);

}  // namespace vortelan::commands
