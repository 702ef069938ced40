#pragma once
// The real runner: nec2c as a separate process (posix_spawn, no shell) on decks in a
// private temporary folder, with a time limit per run.

#include <atomic>
#include <mutex>
#include <string>

#include "check/engine/nec2c_runner.hpp"
#include "check/engine/stop_signals.hpp"

namespace vortelan {

class Nec2cProcess final : public Nec2cRunner {
 public:
  // `program`: a path (with a '/') or a name looked up on PATH; `stop` cancels the runs.
  Nec2cProcess(const std::string& program, double time_limit_s, StopSignals stop);
  // Removes the temporary folder and whatever is left in it.
  ~Nec2cProcess() override;
  Nec2cProcess(const Nec2cProcess&) = delete;
  Nec2cProcess& operator=(const Nec2cProcess&) = delete;

  bool found() const { return !path_.empty(); }
  Nec2cRun Run(const std::string& deck) override;

  // The folder, once the first run has made it (for tests).
  std::string folder() const;

 private:
  std::string EnsureFolder(std::string& error);

  std::string path_;
  double time_limit_s_;
  StopSignals stop_;
  mutable std::mutex mutex_;
  std::string folder_;
  std::atomic<int> next_run_{0};
};

// The executable that `program` names: itself when it holds a '/', else the first match
// on PATH; empty when there is none.
std::string FindProgram(const std::string& program);

}  // namespace vortelan
