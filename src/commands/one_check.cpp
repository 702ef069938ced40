#include "commands/one_check.hpp"

#include <utility>

#include "check/engine/run_check.hpp"
#include "commands/output.hpp"

namespace vortelan::commands {

Result<CheckReport> CheckOnce(const CheckRequest& request, Simulator& simulator) {
  CheckOutcome outcome;
  Status ran =
      simulator.Run(request.options, false, [&](Nec2cRunner& runner, JobSlots& slots, int) {
        outcome = RunCheck(request, runner, slots);
      });
  if (!ran) return ran.failure();
  if (!outcome.report) return Said(simulator.Refuse(outcome.failure, request.options));
  return std::move(*outcome.report);
}

}  // namespace vortelan::commands
