#include "sys/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "sys/pipe.hpp"

extern char** environ;

namespace vortelan {

namespace {

constexpr int kExecFailed = 127;  // the shell's status for a command it could not run
constexpr int kPollSliceMs = 10;  // without a pidfd, how often an exit is looked for

// A descriptor at 0, 1 or 2 would be a dup2 onto itself in the child (which keeps its
// close-on-exec flag): such a one is handed over through a copy above them.
Result<UniqueFd> AboveStandardStreams(int fd) {
  if (fd < 0 || fd > 2) return UniqueFd();
  int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) return Failure{ErrnoMessage("cannot copy a descriptor", errno)};
  return UniqueFd(copy);
}

// From here to exec only async-signal-safe calls: another thread may have held a lock
// of the allocator or of stdio at the fork.
[[noreturn]] void BecomeChild(const ChildRequest& request, char* const* argv, int report_fd,
                              pid_t parent, const int (&stdio)[3]) {
  setpgid(0, 0);
  // Set before the check below, so a parent that died in between is seen either way.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(kExecFailed);
  // Our handlers mean nothing in the child; exec would reset them anyway, but a signal
  // between here and exec must not run them. SIGPIPE, which we ignore ourselves, goes
  // back to its default; a signal given to us ignored (nohup) stays ignored.
  for (int sig = 1; sig < NSIG; ++sig) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0) continue;
    const bool handled = (current.sa_flags & SA_SIGINFO) != 0 ||
                         (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
    if (handled || (sig == SIGPIPE && current.sa_handler == SIG_IGN)) {
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigaction(sig, &fallback, nullptr);
    }
  }
  for (int target = 0; target < 3; ++target) {
    int from = stdio[target];
    if (from < 0) {
      from = open("/dev/null", target == 0 ? O_RDONLY : O_WRONLY);
      if (from < 0) break;
      if (from != target) {
        dup2(from, target);
        close(from);
      }
    } else {
      dup2(from, target);
    }
  }
  int error = 0;
  if (request.dir_fd >= 0 && fchdir(request.dir_fd) != 0) error = errno;
  if (request.max_file_bytes > 0) {
    rlimit size{};
    if (getrlimit(RLIMIT_FSIZE, &size) == 0 &&
        (size.rlim_cur == RLIM_INFINITY || size.rlim_cur > request.max_file_bytes)) {
      size.rlim_cur = static_cast<rlim_t>(request.max_file_bytes);
      if (setrlimit(RLIMIT_FSIZE, &size) != 0 && error == 0) error = errno;
    }
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (error == 0) {
    execve(request.program.c_str(), argv, environ);
    error = errno;
  }
  [[maybe_unused]] ssize_t put = write(report_fd, &error, sizeof error);
  _exit(kExecFailed);
}

int WaitForever(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;  // reaped elsewhere: nothing known against it
  }
  return status;
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (pid_ > 0) EndGroup(std::chrono::milliseconds(0));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      exit_fd_(std::move(other.exit_fd_)),
      exited_(other.exited_),
      status_(other.status_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    if (pid_ > 0) EndGroup(std::chrono::milliseconds(0));
    pid_ = std::exchange(other.pid_, -1);
    exit_fd_ = std::move(other.exit_fd_);
    exited_ = other.exited_;
    status_ = other.status_;
  }
  return *this;
}

Result<ChildProcess> ChildProcess::Start(const ChildRequest& request) {
  const std::string cannot_run = "cannot run " + request.program;
  std::vector<std::string> args = request.argv;
  if (args.empty()) args.push_back(request.program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  UniqueFd copies[3];
  int stdio[3] = {request.stdin_fd, request.stdout_fd, request.stderr_fd};
  for (int i = 0; i < 3; ++i) {
    Result<UniqueFd> copy = AboveStandardStreams(stdio[i]);
    if (!copy) return Failure{cannot_run + ": " + copy.error()};
    if (copy->valid()) {
      copies[i] = std::move(*copy);
      stdio[i] = copies[i].get();
    }
  }
  // The child tells through this pipe why it could not exec; it closes unread on success.
  Result<Pipe> report = MakePipe();
  if (!report) return Failure{cannot_run + ": " + report.error()};
  UniqueFd report_read = std::move(report->read_end);
  UniqueFd report_write = std::move(report->write_end);

  // No handler of ours may run in the child before it has reset them.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) BecomeChild(request, argv.data(), report_write.get(), parent, stdio);
  const int fork_error = errno;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (pid < 0) return Failure{ErrnoMessage(cannot_run, fork_error)};
  // Here too, so that the group exists before anyone signals it (EACCES once it has
  // exec'd: it did so itself by then).
  setpgid(pid, pid);
  report_write.Close();

  int child_error = 0;
  ssize_t got = 0;
  do {
    got = read(report_read.get(), &child_error, sizeof child_error);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof child_error)) {
    WaitForever(pid);
    return Failure{ErrnoMessage(cannot_run, child_error)};
  }
  // A pidfd lets a wait poll for the exit; kernels (and emulators) without one are
  // polled in slices instead.
  UniqueFd exit_fd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  return ChildProcess(pid, std::move(exit_fd));
}

bool ChildProcess::Exited() {
  if (pid_ <= 0 || exited_) return true;
  siginfo_t info{};
  int rc = 0;
  do {
    rc = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
  } while (rc < 0 && errno == EINTR);
  // ECHILD: reaped elsewhere (a SIGCHLD set to SIG_IGN): gone all the same.
  exited_ = rc < 0 || info.si_pid != 0;
  return exited_;
}

int ChildProcess::EndGroup(std::chrono::milliseconds grace) {
  if (pid_ <= 0) return status_;
  if (!Exited()) {
    kill(-pid_, SIGTERM);
    const auto deadline = Clock::now() + grace;
    while (!Exited()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd exit{exit_fd_.get(), POLLIN, 0};
      poll(exit_fd_ ? &exit : nullptr, exit_fd_ ? 1 : 0,
           static_cast<int>(std::min<long long>(left, kPollSliceMs)));
    }
  }
  // Until it is reaped the child's process id holds the group, so this reaches only ours:
  // whatever it left running, and the child itself if SIGTERM did not end it.
  kill(-pid_, SIGKILL);
  status_ = WaitForever(pid_);
  Release();
  return status_;
}

void ChildProcess::Release() {
  pid_ = -1;
  exited_ = true;
  exit_fd_.Close();
}

}  // namespace vortelan
