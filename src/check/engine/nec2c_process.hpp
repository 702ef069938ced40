#pragma once
// The real runner: nec2c as a child process (in a process group of its own, ended with
// its group, dying with us) on decks in a private temporary folder, which it runs in
// with short relative names; a time limit per run.

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "check/engine/nec2c_runner.hpp"
#include "sys/private_folder.hpp"
#include "sys/result.hpp"

namespace vortelan {

// The most that nec2c may write into its output, held by the kernel while it runs (so
// that a runaway nec2c neither fills the disk nor waits out its time limit) and the most
// that is read of it: the largest real run writes about 230 kB (the vertical with 64
// radials on 160 m).
inline constexpr size_t kMaxNec2cOutputBytes = size_t{16} << 20;

class Nec2cProcess final : public Nec2cRunner {
 public:
  // `program`: a path (with a '/') or a name looked up on PATH. A caught stop signal
  // (sys/signals) cancels the runs, so that the check unwinds and removes its folder.
  Nec2cProcess(const std::string& program, double time_limit_s);
  // Removes the temporary folder and whatever is left in it.
  ~Nec2cProcess() override = default;
  Nec2cProcess(const Nec2cProcess&) = delete;
  Nec2cProcess& operator=(const Nec2cProcess&) = delete;

  bool found() const { return !path_.empty(); }
  Nec2cRun Run(const std::string& deck) override;
  Nec2cRun RunUnless(const std::string& deck, const RunStop& stop) override;

  // The folder, once the first run has made it (for tests).
  std::string folder() const;

 private:
  Result<const PrivateFolder*> Folder();

  std::string path_;
  double time_limit_s_;
  mutable std::mutex mutex_;
  std::optional<PrivateFolder> folder_;
  std::atomic<int> next_run_{0};
};

// The executable that `program` names: itself when it holds a '/', else the first match
// on PATH; empty when there is none.
std::string FindProgram(const std::string& program);

// The nec2c runs and the checks at once (each check holding the descriptors of its
// batches) that the descriptors left under RLIMIT_NOFILE allow: at most `wanted_runs` and
// `wanted_checks`, fewer checks before fewer runs than one; a failure when not one of each fits.
struct DescriptorPlan {
  int runs = 1;
  int checks = 1;
};
Result<DescriptorPlan> PlanDescriptors(int wanted_runs, int wanted_checks);

}  // namespace vortelan
