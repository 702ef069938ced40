#include "commands/simulator.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "check/engine/nec2c_process.hpp"
#include "commands/output.hpp"
#include "sys/signals.hpp"

namespace vortelan::commands {

namespace {

// A path names what is wrong with it: missing, a folder, or a file one may not run.
void NameMissingProgram(CheckFailure& failure, const std::string& program) {
  if (failure.message != kNoNec2cMessage || program.find('/') == std::string::npos) return;
  struct stat status {};
  if (stat(program.c_str(), &status) != 0) {
    failure.message += ": there is no program " + program;
  } else if (S_ISDIR(status.st_mode)) {
    failure.message += ": " + program + " is a folder";
  } else if (access(program.c_str(), X_OK) != 0) {
    failure.message += ": " + program + " is not executable";
  }
}

}  // namespace

std::string Nec2cProgram(const CheckOptions& options) {
  if (!options.nec2c.empty()) return options.nec2c;
  const char* from_environment = std::getenv("VORTELAN_NEC2C");
  return from_environment && *from_environment ? from_environment : "nec2c";
}

Status Simulator::Run(const CheckOptions& options, bool need_program, const Work& work,
                      int checks) {
  InstallSignalHandlers();
  {
    // The runner's temporary folder goes with it, before the verb writes anything.
    std::optional<Nec2cProcess> process;
    if (!runner_) {
      process.emplace(Nec2cProgram(options), options.time_limit_s);
      if (need_program && !process->found())
        return Said(Refuse({std::string(kNoNec2cMessage), kFailureStatus}, options));
    }
    Result<DescriptorPlan> plan = PlanDescriptors(CoreCount(), checks);
    if (!plan) return Said(commands::Refuse({plan.error(), kFailureStatus}));
    JobSlots slots(plan->runs);
    work(runner_ ? *runner_ : *process, slots, plan->checks);
  }
  if (int signal = PendingSignal()) return Said(SignalStatus(signal));
  return Ok();
}

CheckFailure Simulator::Explained(CheckFailure failure, const CheckOptions& options) const {
  if (!runner_) NameMissingProgram(failure, Nec2cProgram(options));
  return failure;
}

int Simulator::Refuse(const CheckFailure& failure, const CheckOptions& options) const {
  return commands::Refuse(Explained(failure, options));
}

}  // namespace vortelan::commands
