#pragma once
// A program run on a pseudo-terminal of 80x25, for the benchmark.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

class PtySession {
 public:
  // Starts argv[0] with TERM=xterm-256color on a new pseudo-terminal.
  explicit PtySession(const std::vector<std::string>& argv,
                      const std::vector<std::string>& env = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(const std::string& bytes);
  // Reads until the output since the last Mark() holds needle; false on time-out.
  bool WaitFor(const std::string& needle, int timeout_ms = 5000);
  // Reads until nothing has come for quiet_ms.
  void Settle(int quiet_ms = 150);
  // Reads what comes within ms.
  void Drain(int ms);
  // Starts counting output afresh.
  void Mark() { since_mark_.clear(); }
  size_t bytes_since_mark() const { return since_mark_.size(); }
  const std::string& output_since_mark() const { return since_mark_; }

  pid_t pid() const { return pid_; }
  // utime + stime of the child in seconds, from /proc.
  double CpuSeconds() const;
  // Voluntary context switches of all the child's threads, from /proc: each is a
  // sleep that something ended, a key or a time-out.
  long long WakeUps() const;
  // Ends the child (SIGTERM, then SIGKILL) and reaps it.
  void Stop();

 private:
  // Reads once with a time-out; false when nothing came.
  bool ReadSome(int timeout_ms);

  int master_ = -1;
  pid_t pid_ = -1;
  std::string since_mark_;
};

}  // namespace bench
