#include "commands/one_check.hpp"

#include "check/engine/run_check.hpp"

namespace vortelan::commands {

std::optional<CheckReport> CheckOnce(const CheckRequest& request, Simulator& simulator,
                                     int& status) {
  CheckOutcome outcome;
  status = simulator.Run(request.options, false, [&](Nec2cRunner& runner, JobSlots& slots) {
    outcome = RunCheck(request, runner, slots);
  });
  if (status != 0) return std::nullopt;
  if (!outcome.report) status = simulator.Refuse(outcome.failure, request.options);
  return outcome.report;
}

}  // namespace vortelan::commands
