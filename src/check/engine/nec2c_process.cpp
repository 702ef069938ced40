#include "check/engine/nec2c_process.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "check/engine/nec_output.hpp"
#include "numeric/plain_number.hpp"
#include "sys/output_file.hpp"

extern char** environ;

namespace vortelan {

namespace {

constexpr std::size_t kMaxMessageBytes = 64 * 1024;

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + path + ": " + ErrnoText(errno);
    return false;
  }
  int failed = WriteAllBytes(fd, text);
  if (close(fd) != 0 && failed == 0) failed = errno;
  if (failed != 0) error = "cannot write " + path + ": " + ErrnoText(failed);
  return failed == 0;
}

std::string ReadFile(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

std::string FirstLine(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find('\n', start) - start);
}

// Owns the descriptors of one run's pipe.
struct Pipe {
  int fds[2] = {-1, -1};
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) close(fd);
  }
  void CloseWriteEnd() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
};

enum class WaitEnd { kExited, kTimedOut, kStopped };

// Collects the child's standard output and error until it closes them, the time
// limit passes or a stop signal arrives.
WaitEnd Collect(int from_child, double time_limit_s, const StopSignals& stop,
                std::string& messages) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(time_limit_s));
  for (;;) {
    if (stop.caught() != 0) return WaitEnd::kStopped;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return WaitEnd::kTimedOut;
    pollfd from{from_child, POLLIN, 0};
    const int timeout = static_cast<int>(std::min<long long>(left.count() + 1, 60000));
    int ready = stop.poll(&from, 1, timeout);
    if (ready < 0) return WaitEnd::kExited;
    if (ready == 0) continue;
    if (from.revents != 0) {
      char buffer[4096];
      ssize_t n = read(from_child, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return WaitEnd::kExited;
      if (messages.size() < kMaxMessageBytes) messages.append(buffer, static_cast<std::size_t>(n));
    }
  }
}

int WaitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

void RemoveTree(const std::string& folder) {
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") unlink((folder + "/" + name).c_str());
    }
    closedir(dir);
  }
  rmdir(folder.c_str());
}

}  // namespace

std::string FindProgram(const std::string& program) {
  if (program.empty()) return "";
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}

Nec2cProcess::Nec2cProcess(const std::string& program, double time_limit_s, StopSignals stop)
    : path_(FindProgram(program)), time_limit_s_(time_limit_s), stop_(stop) {}

Nec2cProcess::~Nec2cProcess() {
  std::lock_guard lock(mutex_);
  if (!folder_.empty()) RemoveTree(folder_);
}

std::string Nec2cProcess::folder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

std::string Nec2cProcess::EnsureFolder(std::string& error) {
  std::lock_guard lock(mutex_);
  if (folder_.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vortelan-check.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a temporary folder in " + pattern.substr(0, pattern.rfind('/')) + ": " +
              ErrnoText(errno);
      return "";
    }
    folder_ = pattern;
  }
  return folder_;
}

Nec2cRun Nec2cProcess::Run(const std::string& deck) {
  Nec2cRun result;
  if (path_.empty()) {
    result.status = Nec2cStatus::kMissing;
    result.message = kNoNec2cMessage;
    return result;
  }
  if (int sig = stop_.caught()) {
    result.status = Nec2cStatus::kCancelled;
    result.signal = sig;
    return result;
  }
  result.status = Nec2cStatus::kFailed;
  const std::string folder = EnsureFolder(result.message);
  if (folder.empty()) return result;
  const std::string base = folder + "/run" + std::to_string(next_run_++);
  const std::string deck_path = base + ".nec";
  const std::string out_path = base + ".out";
  if (!WriteFile(deck_path, deck, result.message)) return result;

  Pipe pipe;
  if (pipe2(pipe.fds, O_CLOEXEC) != 0) {
    result.message = "cannot make a pipe: " + ErrnoText(errno);
    unlink(deck_path.c_str());
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe.fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe.fds[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The caught signals start at their default action anyway; SIGPIPE, which we ignore
  // ourselves, does too. A signal given to us ignored (nohup) stays ignored for nec2c.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string input_arg = "-i" + deck_path;
  std::string output_arg = "-o" + out_path;
  char* argv[] = {path_.data(), input_arg.data(), output_arg.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path_.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  pipe.CloseWriteEnd();
  if (spawned != 0) {
    result.message = "cannot run " + path_ + ": " + ErrnoText(spawned);
    unlink(deck_path.c_str());
    return result;
  }

  std::string messages;
  const WaitEnd end = Collect(pipe.fds[0], time_limit_s_, stop_, messages);
  if (end != WaitEnd::kExited) kill(pid, SIGKILL);
  const int status = WaitForChild(pid);
  result.output = ReadFile(out_path);
  unlink(deck_path.c_str());
  unlink(out_path.c_str());

  // Ctrl-C reaches nec2c too: a run that a stop signal ended is cancelled, not failed.
  if (end == WaitEnd::kStopped || stop_.caught() != 0) {
    result.status = Nec2cStatus::kCancelled;
    result.signal = stop_.caught();
  } else if (end == WaitEnd::kTimedOut) {
    result.status = Nec2cStatus::kTimedOut;
    result.message =
        "nec2c took longer than the time limit of " + TrimmedDigits(time_limit_s_, 3) + " s";
  } else if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.status = Nec2cStatus::kOk;
  } else {
    // nec2c writes what went wrong into its output file, the rest to its standard error.
    std::string said = LastLine(result.output);
    if (said.empty()) said = FirstLine(messages);
    if (status >= 0 && WIFSIGNALED(status)) {
      result.message = "nec2c was ended by signal " + std::to_string(WTERMSIG(status));
    } else {
      result.message = "nec2c failed";
      if (status >= 0 && WIFEXITED(status))
        result.message += " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    if (!said.empty()) result.message += ": " + said;
  }
  return result;
}

}  // namespace vortelan
