#include "platform/lpt_device.hpp"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/signals.hpp"

extern char** environ;

namespace vortelan {

namespace {

constexpr int kUsbMajor = 180;  // usblp uses minors 0-15 of the USB major
constexpr int kRetryMs = 5;     // for devices whose poll says ready while they refuse
constexpr size_t kMaxErrorLine = 200;

long long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Sleeps up to ms; a caught signal cuts it short.
void Nap(int ms) { PollUntilSignal(nullptr, 0, ms); }

// Moves fd above the standard descriptors, so that handing it to a child as 0, 1 or 2
// can never be a dup2 onto itself (which would keep its close-on-exec flag).
int AboveStdio(int fd) {
  if (fd > 2) return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

bool IsLpDevice(dev_t rdev) {
  unsigned maj = major(rdev);
  return maj == LP_MAJOR || (maj == kUsbMajor && minor(rdev) < 16);
}

std::string Errno(int err) { return std::strerror(err); }

}  // namespace

std::string Lpt1Target(const char* value) {
  if (value == nullptr || *value == '\0') return std::string(kLptDefaultTarget);
  return value;
}

ErrorCode LptWriteError(int err, std::optional<int> lp_status) {
  switch (err) {
    case EPIPE:   // the command or the reader has gone
    case ENXIO:   // no such device any more
    case ENODEV:  // unplugged
      return ErrorCode::kDeviceUnavailable;
    case ENOSPC:
      return ErrorCode::kOutOfPaper;
    case ETIMEDOUT:
      return ErrorCode::kDeviceTimeout;
    case EIO:
      if (!lp_status) return ErrorCode::kDeviceIoError;
      // In the order the lp driver itself tests the lines.
      if (*lp_status & LP_POUTPA) return ErrorCode::kOutOfPaper;
      if (!(*lp_status & LP_PSELECD)) return ErrorCode::kDeviceTimeout;  // off-line
      if (!(*lp_status & LP_PERRORP)) return ErrorCode::kDeviceFault;
      return ErrorCode::kDeviceIoError;
    default:
      return ErrorCode::kDeviceIoError;
  }
}

LptDevice::LptDevice(std::string target, int timeout_ms)
    : target_(std::move(target)), timeout_ms_(timeout_ms) {}

LptDevice::~LptDevice() { Close(); }

void LptDevice::Fail(ErrorCode code, std::string detail, std::source_location where) {
  if (detail_.empty()) detail_ = std::move(detail);
  RaiseError(code, where);
}

bool LptDevice::IsCommand() const { return !target_.empty() && target_[0] == '|'; }

std::string LptDevice::TargetName() const {
  return IsCommand() ? "command \"" + target_.substr(1) + "\"" : target_;
}

void LptDevice::Open() {
  if (fd_ >= 0) return;
  if (IsCommand()) {
    OpenCommand();
  } else {
    OpenPath();
  }
}

void LptDevice::OpenPath() {
  // A name under /dev/ is a device and must exist; anything else is a file we may create.
  // Symbolic links are followed: the user names the target, with the user's own rights
  // (udev's printer links are symbolic too).
  const bool device = target_.starts_with("/dev/");
  int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  if (!device) flags |= O_CREAT | O_APPEND;
  int fd = open(target_.c_str(), flags, 0666);
  if (fd < 0) Fail(ErrorCode::kDeviceUnavailable, Errno(errno));
  struct stat st {};
  fstat(fd, &st);
  const bool accepted = device ? S_ISCHR(st.st_mode)
                               : S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode);
  if (!accepted) {
    close(fd);
    Fail(ErrorCode::kDeviceUnavailable, device ? "not a character device" : "not a file or device");
  }
  if (S_ISCHR(st.st_mode) && IsLpDevice(st.st_rdev)) {
    // The status is the presence test; LPABORT makes the driver report a printer that is
    // off-line or out of paper instead of retrying for ever.
    int status = 0;
    if (ioctl(fd, LPGETSTATUS, &status) < 0) {
      int err = errno;
      close(fd);
      Fail(ErrorCode::kDeviceUnavailable, "no printer present (" + Errno(err) + ")");
    }
    ioctl(fd, LPABORT, 1);
    lp_ = true;
  }
  fd_ = fd;
}

void LptDevice::OpenCommand() {
  std::string command = target_.substr(1);
  if (command.find_first_not_of(" \t") == std::string::npos) {
    Fail(ErrorCode::kDeviceUnavailable, "no command after |");
  }
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) < 0) Fail(ErrorCode::kDeviceUnavailable, Errno(errno));
  int read_end = AboveStdio(pipe_fds[0]);
  int write_end = pipe_fds[1];
  // The command's messages must not land on the screen: they are kept for the end.
  int err_fd = memfd_create("vortelan-lpt1-stderr", MFD_CLOEXEC);
  if (err_fd < 0) err_fd = open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (err_fd >= 0) err_fd = AboveStdio(err_fd);
  if (read_end < 0 || err_fd < 0) {
    int err = errno;
    for (int fd : {read_end, write_end, err_fd}) {
      if (fd >= 0) close(fd);
    }
    Fail(ErrorCode::kDeviceUnavailable, Errno(err));
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, read_end, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The program ignores SIGPIPE, and an ignored signal stays ignored across exec.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, command.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(read_end);
  if (rc != 0) {
    close(write_end);
    close(err_fd);
    Fail(ErrorCode::kDeviceUnavailable, "cannot start /bin/sh: " + Errno(rc));
  }
  fcntl(write_end, F_SETFL, fcntl(write_end, F_GETFL) | O_NONBLOCK);
  fd_ = write_end;
  child_ = pid;
  child_err_ = err_fd;
}

void LptDevice::Write(uint8_t byte) {
  if (fd_ < 0) Open();
  long long deadline = -1;
  bool was_ready = false;
  for (;;) {
    ssize_t n = write(fd_, &byte, 1);
    if (n == 1) return;
    int err = n < 0 ? errno : EAGAIN;
    if (err == EINTR) {
      ThrowIfSignalled();
      continue;
    }
    if (err != EAGAIN && err != EWOULDBLOCK) {
      std::optional<int> status;
      int lp_status = 0;
      if (lp_ && err == EIO && ioctl(fd_, LPGETSTATUS, &lp_status) == 0) status = lp_status;
      std::string detail = err == EPIPE && child_ > 0 ? "the command stopped reading" : Errno(err);
      Fail(LptWriteError(err, status), std::move(detail));
    }
    if (deadline < 0) deadline = NowMs() + timeout_ms_;
    WaitWritable(deadline, was_ready);
  }
}

void LptDevice::WaitWritable(long long deadline_ms, bool& was_ready) {
  ThrowIfSignalled();
  long long left = deadline_ms - NowMs();
  if (left <= 0) {
    char text[64];
    std::snprintf(text, sizeof text, "took no byte for %g s", timeout_ms_ / 1000.0);
    Fail(ErrorCode::kDeviceTimeout, text);
  }
  if (was_ready) {
    // Ready by poll yet refusing: such a driver cannot be waited on, only retried.
    Nap(static_cast<int>(std::min<long long>(left, kRetryMs)));
    ThrowIfSignalled();
  }
  pollfd watch{fd_, POLLOUT, 0};
  int ready = PollUntilSignal(&watch, 1, static_cast<int>(left));
  ThrowIfSignalled();
  was_ready = ready > 0;
}

std::string LptDevice::CommandError() {
  if (child_err_ < 0) return {};
  char text[4096];
  ssize_t n = pread(child_err_, text, sizeof text, 0);
  if (n <= 0) return {};
  std::string_view all(text, static_cast<size_t>(n));
  // The first line that says something, made safe to print on a terminal.
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    std::string safe(line.substr(0, kMaxErrorLine));
    for (char& c : safe) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    return safe;
  }
  return {};
}

std::string LptDevice::FinishCommand() {
  const std::string name = "printer " + TargetName();
  int status = 0;
  const long long deadline = NowMs() + timeout_ms_;
  for (;;) {
    pid_t done = waitpid(child_, &status, WNOHANG);
    if (done == child_) break;
    if (done < 0 && errno != EINTR) {
      child_ = -1;
      return {};
    }
    if (PendingSignal() != 0 || NowMs() >= deadline) {
      // Not killed: it may still deliver what it was given.
      child_ = -1;
      return "vortelan: " + name + " has not finished; left running";
    }
    Nap(10);
  }
  child_ = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  std::string why = CommandError();
  if (why.empty()) {
    why = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                            : "killed by signal " + std::to_string(WTERMSIG(status));
  }
  return "vortelan: " + name + " failed: " + why;
}

std::string LptDevice::Close() {
  std::string report;
  auto add = [&report](const std::string& line) {
    if (line.empty()) return;
    if (!report.empty()) report += '\n';
    report += line;
  };
  if (fd_ >= 0) {
    // A file on a network file system may only now report that it could not be written.
    if (close(fd_) < 0 && errno != EINTR && child_ < 0 && detail_.empty()) detail_ = Errno(errno);
    fd_ = -1;
  }
  if (!detail_.empty()) {
    add("vortelan: printer " + TargetName() + ": " + detail_);
    detail_.clear();
  }
  if (child_ > 0) add(FinishCommand());
  if (child_err_ >= 0) {
    close(child_err_);
    child_err_ = -1;
  }
  return report;
}

std::unique_ptr<PrinterDevice> MakeLpt1Device() {
  return std::make_unique<LptDevice>(Lpt1Target(std::getenv("VORTELAN_LPT1")));
}

}  // namespace vortelan
