#include "commands/one_check.hpp"

#include <optional>
#include <utility>

#include "check/engine/run_check.hpp"
#include "commands/output.hpp"

namespace vortelan::commands {

Result<CheckReport> CheckOnce(const CheckRequest& request, Simulator& simulator) {
  std::optional<Result<CheckReport>> outcome;
  Status ran =
      simulator.Run(request.options, false, [&](Nec2cRunner& runner, JobSlots& slots, int) {
        outcome.emplace(RunCheck(request, runner, slots));
      });
  if (!ran) return ran.failure();
  if (!*outcome) return Said(simulator.Refuse(outcome->failure(), request.options));
  return std::move(*outcome);
}

}  // namespace vortelan::commands
