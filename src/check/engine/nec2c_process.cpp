#include "check/engine/nec2c_process.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "check/engine/nec_output.hpp"
#include "numeric/plain_number.hpp"
#include "numeric/printable_text.hpp"
#include "sys/child_process.hpp"
#include "sys/pipe.hpp"
#include "sys/signals.hpp"

namespace vortelan {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxMessageBytes = 64 * 1024;
constexpr int kSliceMs = 10;        // waits without a descriptor to watch look this often
constexpr int kMaxDrainReads = 64;  // what is read of the pipe once nec2c has gone
constexpr auto kGrace = std::chrono::milliseconds(200);  // from SIGTERM to SIGKILL
// A run holds its pipe's read end and a pidfd, and for a moment the write end, the exec
// report pipe and its deck or output file.
constexpr int kDescriptorsPerRun = 6;
constexpr int kDescriptorsSpare = 4;  // the folder, the wake pipe, one to spare
// A check's batches at once (the refinement's three targets, the trim, the far points,
// the azimuth cut), each holding the eventfd that stops it.
constexpr int kDescriptorsPerCheck = 6;
// nec2c writes this last: an output without it was cut off.
constexpr std::string_view kLastLine = "TOTAL RUN TIME";

// nec2c runs in the private folder, so a relative path is made absolute against ours.
std::string Absolute(const std::string& path) {
  if (path.empty() || path.starts_with('/')) return path;
  std::string here(4096, '\0');
  while (getcwd(here.data(), here.size()) == nullptr) {
    if (errno != ERANGE) return path;
    here.resize(here.size() * 2);
  }
  here.resize(here.find('\0'));
  return here + "/" + path;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FirstLine(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find('\n', start) - start);
}

enum class WaitEnd { kExited, kTimedOut, kSignalled, kStopped, kPastDeadline };

// Reads what the child's pipe holds now; closes it at its end.
void ReadAvailable(UniqueFd& from_child, std::string& messages) {
  char buffer[4096];
  ssize_t got = 0;
  do {
    got = read(from_child.get(), buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) from_child.Close();
    return;
  }
  if (messages.size() < kMaxMessageBytes) messages.append(buffer, static_cast<std::size_t>(got));
}

// Collects the child's standard output and error until it exits, its time limit or the
// batch's deadline passes, the batch is stopped or a stop signal arrives. Its end of the
// pipe may stay open in something it left behind, so the exit, not the pipe, ends the wait.
WaitEnd Watch(ChildProcess& child, UniqueFd& from_child, Clock::time_point deadline,
              const RunStop* stop, std::string& messages) {
  for (;;) {
    if (PendingSignal() != 0) return WaitEnd::kSignalled;
    if (stop && stop->cancelled()) return WaitEnd::kStopped;
    const auto now = Clock::now();
    if (stop && now >= stop->deadline) return WaitEnd::kPastDeadline;
    if (now >= deadline) return WaitEnd::kTimedOut;
    if (child.Exited()) {
      for (int i = 0; i < kMaxDrainReads && from_child; ++i) {
        pollfd from{from_child.get(), POLLIN, 0};
        if (poll(&from, 1, 0) <= 0) break;
        ReadAvailable(from_child, messages);
      }
      return WaitEnd::kExited;
    }
    const auto until = stop ? std::min(deadline, stop->deadline) : deadline;
    long long timeout =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
    pollfd fds[3];
    std::size_t count = 0;
    if (from_child) fds[count++] = {from_child.get(), POLLIN, 0};
    const std::size_t exit_at = count;
    if (child.exit_fd() >= 0) fds[count++] = {child.exit_fd(), POLLIN, 0};
    if (stop && stop->wake_fd() >= 0) fds[count++] = {stop->wake_fd(), POLLIN, 0};
    if (child.exit_fd() < 0 || (stop && stop->wake_fd() < 0)) timeout = kSliceMs;
    const int ready = PollUntilSignal(fds, count, static_cast<int>(std::min(timeout, 60000LL)));
    if (ready < 0) {
      poll(nullptr, 0, kSliceMs);  // no memory for the poll: look again shortly
      continue;
    }
    if (exit_at > 0 && fds[0].revents != 0) ReadAvailable(from_child, messages);
  }
}

// Says so when the file system that holds `folder` has (nearly) no room left: the runs
// beside this one may have freed some since, so "nearly" is less than an output takes.
std::string FullDiskCause(const PrivateFolder& folder) {
  constexpr unsigned long long kRoomForAnOutput = 1 << 20;
  struct statvfs info {};
  if (fstatvfs(folder.fd(), &info) != 0) return "";
  const unsigned long long left = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
  if (left >= kRoomForAnOutput) return "";
  return ": the file system of " + folder.path() + " is full (" + std::to_string(left >> 10) +
         " kB left)";
}

std::string FailureMessage(int status, const std::string& output, const std::string& messages) {
  // nec2c writes what went wrong into its output file, the rest to its standard error.
  std::string said = LastLine(output);
  if (said.empty()) said = FirstLine(messages);
  std::string message;
  if (WIFSIGNALED(status)) {
    message = "nec2c was ended by signal " + std::to_string(WTERMSIG(status));
  } else {
    message = "nec2c failed";
    if (WIFEXITED(status)) message += " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
  }
  if (!said.empty()) message += ": " + said;
  return message;
}

// The size of a file in the folder (0 when there is none).
unsigned long long OutputSize(const PrivateFolder& folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return static_cast<unsigned long long>(info.st_size);
}

// Removes a run's files whichever way the run ends.
struct RunFiles {
  const PrivateFolder& folder;
  std::string deck;
  std::string output;
  ~RunFiles() {
    folder.RemoveEntry(deck);
    folder.RemoveEntry(output);
  }
};

// Its text lands in tables, JSON and on stderr: nec2c's words and paths made printable.
Nec2cRun Failed(const std::string& message) {
  return {Nec2cStatus::kFailed, "", Printable(message), 0};
}

// A run that a stop, a signal or the time limit ended; nothing when nec2c ended by itself.
std::optional<Nec2cRun> EndedEarly(WaitEnd end, const RunStop& stop, double time_limit_s) {
  // Ctrl-C reaches nec2c too: a run that a stop signal ended is cancelled, not failed.
  if (int sig = PendingSignal()) return Nec2cRun{Nec2cStatus::kCancelled, "", "", sig};
  switch (end) {
    case WaitEnd::kStopped:
      return Nec2cRun{Nec2cStatus::kCancelled, "", "", 0};
    case WaitEnd::kPastDeadline:
      return Nec2cRun{Nec2cStatus::kTimedOut, "", stop.past_deadline, 0};
    case WaitEnd::kTimedOut:
      return Nec2cRun{
          Nec2cStatus::kTimedOut, "",
          "nec2c took longer than the time limit of " + TrimmedDigits(time_limit_s, 3) + " s", 0};
    case WaitEnd::kSignalled:
    case WaitEnd::kExited:
      break;
  }
  return std::nullopt;
}

// What nec2c left once it ended: its output, or why there is none to read.
Nec2cRun OutputOf(const PrivateFolder& folder, const RunFiles& files, int status,
                  const std::string& messages) {
  // Past its bound a write fails and SIGXFSZ ends the writer: that, not the status it
  // ended with, is what went wrong.
  if (OutputSize(folder, files.output) > kMaxNec2cOutputBytes) {
    return Failed("nec2c's output is larger than " + std::to_string(kMaxNec2cOutputBytes >> 20) +
                  " MiB; nec2c was ended there");
  }
  Result<std::string> output = folder.ReadFile(files.output, kMaxNec2cOutputBytes);
  const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!succeeded) return Failed(FailureMessage(status, output ? *output : "", messages));
  if (!output) return Failed("nec2c's output: " + output.error());
  // Cut off by a full disk: say so; the reader names any other cut.
  if (output->rfind(kLastLine) == std::string::npos) {
    if (std::string full = FullDiskCause(folder); !full.empty())
      return Failed("nec2c's output is cut off" + full);
  }
  return {Nec2cStatus::kOk, std::move(*output), "", 0};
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

Result<DescriptorPlan> PlanDescriptors(int wanted_runs, int wanted_checks) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return DescriptorPlan{wanted_runs, wanted_checks};
  int open_now = 0;
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (dirent* entry = readdir(fds)) open_now += entry->d_name[0] != '.';
    closedir(fds);
    --open_now;  // the listing's own
  } else {
    open_now = kDescriptorsSpare;
  }
  const long long left = static_cast<long long>(limit.rlim_cur) - open_now - kDescriptorsSpare;
  // As many checks at once as leave room for a run; the runs share what the checks leave.
  long long checks = wanted_checks;
  while (checks > 1 && left - checks * kDescriptorsPerCheck < kDescriptorsPerRun) --checks;
  const long long runs = (left - checks * kDescriptorsPerCheck) / kDescriptorsPerRun;
  if (runs < 1) {
    const long long needed =
        open_now + kDescriptorsSpare + kDescriptorsPerCheck + kDescriptorsPerRun;
    return Failure{"too few file descriptors for a nec2c run: " + std::to_string(limit.rlim_cur) +
                   " allowed (ulimit -n), " + std::to_string(needed) + " needed"};
  }
  return DescriptorPlan{static_cast<int>(std::min<long long>(runs, wanted_runs)),
                        static_cast<int>(checks)};
}

Nec2cProcess::Nec2cProcess(const std::string& program, double time_limit_s)
    : path_(Absolute(FindProgram(program))), time_limit_s_(time_limit_s) {}

std::string Nec2cProcess::folder() const {
  std::lock_guard lock(mutex_);
  return folder_ ? folder_->path() : "";
}

Result<const PrivateFolder*> Nec2cProcess::Folder() {
  std::lock_guard lock(mutex_);
  if (!folder_) {
    const char* tmp = std::getenv("TMPDIR");
    Result<PrivateFolder> made =
        PrivateFolder::Create(tmp && *tmp ? tmp : "/tmp", "vortelan-check.");
    if (!made) return Failure{made.error()};
    folder_.emplace(std::move(*made));
  }
  return &*folder_;
}

Nec2cRun Nec2cProcess::Run(const std::string& deck) {
  RunStop never;
  return RunUnless(deck, never);
}

Nec2cRun Nec2cProcess::RunUnless(const std::string& deck, const RunStop& stop) {
  if (path_.empty()) return {Nec2cStatus::kMissing, "", std::string(kNoNec2cMessage), 0};
  if (int sig = PendingSignal()) return {Nec2cStatus::kCancelled, "", "", sig};
  if (stop.cancelled()) return {Nec2cStatus::kCancelled, "", "", 0};
  Result<const PrivateFolder*> folder = Folder();
  if (!folder) return Failed(folder.error());

  // Short names, relative to the folder nec2c runs in: it refuses long ones.
  const std::string base = "r" + std::to_string(next_run_++);
  RunFiles files{**folder, base + ".nec", base + ".out"};
  if (Status written = (*folder)->WriteNewFile(files.deck, deck); !written)
    return Failed(written.error());

  Result<Pipe> pipe = MakePipe();
  if (!pipe) return Failed("cannot make a pipe: " + pipe.error());
  UniqueFd from_child = std::move(pipe->read_end);
  UniqueFd to_parent = std::move(pipe->write_end);
  Result<ChildProcess> child =
      ChildProcess::Start({.program = path_,
                           .argv = {path_, "-i" + files.deck, "-o" + files.output},
                           .dir_fd = (*folder)->fd(),
                           .stdout_fd = to_parent.get(),
                           .stderr_fd = to_parent.get(),
                           .max_file_bytes = kMaxNec2cOutputBytes + 1});
  to_parent.Close();
  if (!child) return Failed(child.error());

  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(time_limit_s_));
  std::string messages;
  const WaitEnd end = Watch(*child, from_child, deadline, &stop, messages);
  const int status = end == WaitEnd::kExited ? child->Reap() : child->EndGroup(kGrace);
  if (std::optional<Nec2cRun> early = EndedEarly(end, stop, time_limit_s_)) return *early;
  return OutputOf(**folder, files, status, messages);
}

}  // namespace vortelan
