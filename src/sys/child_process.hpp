#pragma once
// A child process that never outlives us: started in a process group of its own, set to
// die with the thread that started it, and ended as a group.
//
// fork + exec rather than posix_spawn: PR_SET_PDEATHSIG can only be set in the child, and
// posix_spawn offers no hook there. The child runs only async-signal-safe calls between
// fork and exec. The death signal follows the thread that forked, not the process, so a
// child must be started by a thread that waits for it.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "sys/result.hpp"
#include "sys/unique_fd.hpp"

namespace vortelan {

struct ChildRequest {
  std::string program;            // a path
  std::vector<std::string> argv;  // argv[0] first
  int dir_fd = -1;                // the child's working folder, or -1 for ours
  // Descriptors for the child's 0, 1 and 2; -1 is /dev/null.
  int stdin_fd = -1;
  int stdout_fd = -1;
  int stderr_fd = -1;
  // The largest file it (and all it starts) may write, in bytes; 0 for no bound of ours.
  // A write past it fails, and SIGXFSZ ends the writer: the kernel holds the bound.
  unsigned long long max_file_bytes = 0;
};

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  ChildProcess() = default;
  // Ends the group (if it still runs) and reaps the child.
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts it; the failure says what could not be done ("cannot run PATH: reason").
  static Result<ChildProcess> Start(const ChildRequest& request);

  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0 && !exited_; }

  // A descriptor that polls readable once the child has exited (a pidfd), or -1 where the
  // kernel has none: then poll in short slices and ask Exited().
  int exit_fd() const { return exit_fd_.get(); }

  // Whether the child has exited, without reaping it: its process id, and so its group,
  // stay ours until it is reaped.
  bool Exited();

  // Ends the whole group: SIGTERM, then SIGKILL after `grace` (at once for what is left
  // once the child itself has exited), and reaps the child. Returns its wait status.
  int EndGroup(std::chrono::milliseconds grace = std::chrono::milliseconds(200));

  // The child has exited: ends what is left of its group and reaps it. The wait status.
  int Reap() { return EndGroup(std::chrono::milliseconds(0)); }

 private:
  explicit ChildProcess(pid_t pid, UniqueFd exit_fd) : pid_(pid), exit_fd_(std::move(exit_fd)) {}
  void Release();

  pid_t pid_ = -1;
  UniqueFd exit_fd_;
  bool exited_ = false;
  int status_ = 0;
};

}  // namespace vortelan
