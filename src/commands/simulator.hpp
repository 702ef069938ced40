#pragma once
// The one place where nec2c is wired up for the verbs: which program (--nec2c, else
// VORTELAN_NEC2C, else "nec2c"), its time limit, the runs at once that the cores and the
// descriptors allow, the messages of a program that is missing or cannot run, and the
// signal that ends the runs. Tests hand it a runner of their own.

#include <functional>
#include <string>

#include "check/engine/check_report.hpp"
#include "check/engine/nec2c_runner.hpp"
#include "check/model/check_options.hpp"

namespace vortelan::commands {

class Simulator {
 public:
  // nec2c as the options name it.
  Simulator() = default;
  // Every run through `runner` (a test's stand-in); no program is looked for.
  explicit Simulator(Nec2cRunner& runner) : runner_(&runner) {}

  // `checks`: how many checks it may run at once, as the descriptors allow.
  using Work = std::function<void(Nec2cRunner& runner, JobSlots& slots, int checks)>;

  // Runs `work` with a runner and the slots for up to `checks` checks at once, and removes
  // the runner's temporary folder before it returns. A failure is said already, its
  // status the verb's: no slot for a run, a missing nec2c when `need_program` (said once,
  // before any run), or a signal that ended the runs.
  Status Run(const CheckOptions& options, bool need_program, const Work& work, int checks = 1);

  // A failure of the runs as said: a missing program named by its path says which.
  CheckFailure Explained(CheckFailure failure, const CheckOptions& options) const;

  // Says Explained(failure) and returns its status.
  int Refuse(const CheckFailure& failure, const CheckOptions& options) const;

 private:
  Nec2cRunner* runner_ = nullptr;
};

// The nec2c to run: --nec2c, else VORTELAN_NEC2C, else "nec2c".
std::string Nec2cProgram(const CheckOptions& options);

}  // namespace vortelan::commands
