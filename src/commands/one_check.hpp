#pragma once
// One check on the simulator, for the verbs that need its report (check, deck --trimmed).

#include <optional>

#include "check/engine/check_report.hpp"
#include "check/model/check_options.hpp"
#include "commands/simulator.hpp"

namespace vortelan::commands {

// The report, or nullopt with the failure already said and its status in `status`.
std::optional<CheckReport> CheckOnce(const CheckRequest& request, Simulator& simulator,
                                     int& status);

}  // namespace vortelan::commands
