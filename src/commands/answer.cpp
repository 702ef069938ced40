#include "commands/answer.hpp"

#include "commands/output.hpp"

namespace vortelan::commands {

// A help or version text that never arrived (a full disk, a closed pipe) is no success.
int Run(const cli::AnswerRequest& request, Simulator&) { return Deliver(request.text, ""); }

int Run(const cli::UsageErrorRequest& request, Simulator&) {
  return SayUsageError(request.message);
}

}  // namespace vortelan::commands
