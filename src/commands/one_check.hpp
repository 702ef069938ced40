#pragma once
// One check on the simulator, for the verbs that need its report (check, deck --trimmed).

#include "check/engine/check_report.hpp"
#include "check/model/check_options.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

// The report, or the failure already said.
Result<CheckReport> CheckOnce(const CheckRequest& request, Simulator& simulator);

}  // namespace vortelan::commands
