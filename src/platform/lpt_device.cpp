#include "platform/lpt_device.hpp"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "numeric/printable_text.hpp"
#include "platform/byte_keys.hpp"
#include "sys/pipe.hpp"
#include "sys/signals.hpp"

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

constexpr int kChildCheckMs = 100;  // how soon a full pipe notices that its command ended

bool IsLpDevice(dev_t rdev) {
  unsigned maj = major(rdev);
  return maj == LP_MAJOR || (maj == kUsbMajor && minor(rdev) < 16);
}

std::string Errno(int err) { return std::strerror(err); }

constexpr const char* kCommandEndedEarly = "it ended before it had read the whole copy";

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

LptDevice::LptDevice(std::string target, int timeout_ms, std::vector<int> terminal_fds)
    : target_(std::move(target)), timeout_ms_(timeout_ms), terminal_fds_(std::move(terminal_fds)) {}

LptDevice::~LptDevice() {
  try {
    Close();
  } catch (const SignalEnd&) {
    // Too late to report: the command has been ended all the same.
  }
}

void LptDevice::Fail(ErrorCode code, std::string detail, SourceLocation where) {
  failed_ = true;
  if (detail_.empty()) detail_ = std::move(detail);
  RaiseError(code, where);
}

bool LptDevice::IsCommand() const { return !target_.empty() && target_[0] == '|'; }

std::string LptDevice::TargetName() const {
  // From the environment: made safe to print on a terminal.
  return Printable(IsCommand() ? "command \"" + target_.substr(1) + "\"" : target_);
}

void LptDevice::Open() {
  if (fd_) return;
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
  UniqueFd fd(open(target_.c_str(), flags, 0666));
  if (!fd) Fail(ErrorCode::kDeviceUnavailable, Errno(errno));
  struct stat st {};
  fstat(fd.get(), &st);
  const bool accepted = device ? S_ISCHR(st.st_mode)
                               : S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode);
  if (!accepted) {
    Fail(ErrorCode::kDeviceUnavailable, device ? "not a character device" : "not a file or device");
  }
  if (S_ISCHR(st.st_mode) && IsLpDevice(st.st_rdev)) {
    // The status is the presence test; LPABORT makes the driver report a printer that is
    // off-line or out of paper instead of retrying for ever.
    int status = 0;
    if (ioctl(fd.get(), LPGETSTATUS, &status) < 0) {
      Fail(ErrorCode::kDeviceUnavailable, "no printer present (" + Errno(errno) + ")");
    }
    ioctl(fd.get(), LPABORT, 1);
    lp_ = true;
  }
  fd_ = std::move(fd);
}

void LptDevice::OpenCommand() {
  std::string command = target_.substr(1);
  if (command.find_first_not_of(" \t") == std::string::npos) {
    Fail(ErrorCode::kDeviceUnavailable, "no command after |");
  }
  Result<Pipe> pipe = MakePipe();
  if (!pipe) Fail(ErrorCode::kDeviceUnavailable, pipe.error());
  UniqueFd read_end = std::move(pipe->read_end);
  UniqueFd write_end = std::move(pipe->write_end);
  // The command's messages must not land on the screen: they are kept for the end.
  UniqueFd err_fd(memfd_create("vortelan-lpt1-stderr", MFD_CLOEXEC));
  if (!err_fd) err_fd.reset(open("/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (!read_end || !err_fd) Fail(ErrorCode::kDeviceUnavailable, Errno(errno));

  // In a process group of its own, dying with us: a command still running when the
  // program ends is ended with everything it started.
  Result<ChildProcess> started = ChildProcess::Start({.program = "/bin/sh",
                                                      .argv = {"sh", "-c", command},
                                                      .stdin_fd = read_end.get(),
                                                      .stderr_fd = err_fd.get()});
  if (!started) Fail(ErrorCode::kDeviceUnavailable, started.error());
  fcntl(write_end.get(), F_SETFL, fcntl(write_end.get(), F_GETFL) | O_NONBLOCK);
  fd_ = std::move(write_end);
  // Kept, not passed on: what the command leaves in the pipe can be counted once it has
  // ended, and the command still sees the end of its input when fd_ closes.
  unread_ = std::move(read_end);
  child_ = std::move(*started);
  child_err_ = std::move(err_fd);
}

bool LptDevice::CommandEnded() {
  if (child_ended_) return true;
  if (child_.pid() <= 0 || !child_.Exited()) return false;
  child_status_ = child_.Reap();
  child_ended_ = true;
  return true;
}

size_t LptDevice::UnreadBytes() const {
  int unread = 0;
  if (!unread_ || ioctl(unread_.get(), FIONREAD, &unread) != 0 || unread < 0) return 0;
  return static_cast<size_t>(unread);
}

void LptDevice::Write(uint8_t byte) {
  if (!fd_) Open();
  long long deadline = -1;
  bool was_ready = false;
  for (;;) {
    // A command that has ended takes nothing more, however much room its pipe has.
    if (CommandEnded()) Fail(ErrorCode::kDeviceUnavailable, kCommandEndedEarly);
    ssize_t n = write(fd_.get(), &byte, 1);
    if (n == 1) return;
    int err = n < 0 ? errno : EAGAIN;
    if (err == EINTR) {
      ThrowIfSignalled();
      continue;
    }
    if (err != EAGAIN && err != EWOULDBLOCK) {
      std::optional<int> status;
      int lp_status = 0;
      if (lp_ && err == EIO && ioctl(fd_.get(), LPGETSTATUS, &lp_status) == 0) status = lp_status;
      Fail(LptWriteError(err, status), Errno(err));
    }
    if (deadline < 0) deadline = NowMs() + timeout_ms_;
    WaitWritable(deadline, was_ready);
  }
}

void LptDevice::WaitWritable(long long deadline_ms, bool& was_ready) {
  ThrowIfSignalled();
  long long left = deadline_ms - NowMs();
  if (left <= 0) {
    char seconds[32];
    char* end = std::to_chars(seconds, seconds + sizeof seconds, timeout_ms_ / 1000.0).ptr;
    Fail(ErrorCode::kDeviceTimeout, "took no byte for " + std::string(seconds, end) + " s");
  }
  if (was_ready) {
    // Ready by poll yet refusing: such a driver cannot be waited on, only retried.
    WaitFor({-1, 0, 0}, static_cast<int>(std::min<long long>(left, kRetryMs)));
  }
  // A command's full pipe is watched in slices, to notice when the command has ended.
  if (HasCommand()) left = std::min<long long>(left, kChildCheckMs);
  was_ready = WaitFor({fd_.get(), POLLOUT, 0}, static_cast<int>(left));
}

bool LptDevice::WaitFor(pollfd target, int timeout_ms) {
  // Room for the target and the terminal's input and output.
  pollfd watch[3] = {target, {-1, 0, 0}, {-1, 0, 0}};
  size_t count = 1;
  for (int fd : terminal_fds_) {
    if (count < std::size(watch)) watch[count++] = {fd, 0, 0};
  }
  const int ready = PollUntilSignal(watch, count, timeout_ms);
  bool hung_up = false;
  for (size_t i = 1; ready > 0 && i < count; ++i) hung_up = hung_up || IsHangUp(watch[i].revents);
  if (hung_up || PendingSignal() != 0) {
    // The program ends now, and the command with it.
    EndCommand();
    if (hung_up) EndAsHangUp();
    ThrowIfSignalled();
  }
  return ready > 0 && watch[0].revents != 0;
}

void LptDevice::EndCommand() {
  if (!HasCommand() || child_ended_) return;
  child_.EndGroup();
  child_ended_ = true;
}

std::string LptDevice::CommandError() {
  if (!child_err_) return {};
  char text[4096];
  ssize_t n = pread(child_err_.get(), text, sizeof text, 0);
  if (n <= 0) return {};
  std::string_view all(text, static_cast<size_t>(n));
  // The first line that says something, made safe to print on a terminal.
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty()) continue;
    return Printable(line.substr(0, kMaxErrorLine));
  }
  return {};
}

std::string LptDevice::FinishCommand() {
  const std::string name = "printer " + TargetName();
  const long long deadline = NowMs() + timeout_ms_;
  while (!CommandEnded()) {
    // A signal, or the terminal gone, ends the wait with its status, and the command
    // with the program.
    WaitFor({-1, 0, 0}, 0);
    const long long left = deadline - NowMs();
    if (left <= 0) {
      EndCommand();
      char seconds[32];
      char* end = std::to_chars(seconds, seconds + sizeof seconds, timeout_ms_ / 1000.0).ptr;
      return "vortelan: " + name + " had not finished after " + std::string(seconds, end) +
             " s; ended";
    }
    // Without a pidfd the exit is looked for in slices.
    const bool watch = child_.exit_fd() >= 0;
    WaitFor({child_.exit_fd(), POLLIN, 0},
            static_cast<int>(std::min<long long>(left, watch ? left : 10)));
  }
  const int status = child_status_;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (size_t unread = UnreadBytes(); unread > 0 && !failed_) {
      return "vortelan: " + name + ": " + kCommandEndedEarly + " (" + std::to_string(unread) +
             " bytes unread)";
    }
    return {};
  }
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
  // Closing a command's pipe is the end of its input. A file on a network file system
  // may only now report that it could not be written.
  if (int err = fd_.Close(); err != 0 && !HasCommand() && detail_.empty()) detail_ = Errno(err);
  if (!detail_.empty()) {
    add("vortelan: printer " + TargetName() + ": " + detail_);
    detail_.clear();
  }
  if (HasCommand() && !finished_) {
    finished_ = true;
    add(FinishCommand());
  }
  unread_.Close();
  child_err_.Close();
  return report;
}

std::unique_ptr<PrinterDevice> MakeLpt1Device() {
  // Asked now, while the terminal is there: one that has hung up is a terminal no more.
  std::vector<int> terminal_fds;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    if (isatty(fd) == 1) terminal_fds.push_back(fd);
  }
  return std::make_unique<LptDevice>(Lpt1Target(std::getenv("VORTELAN_LPT1")), kLptTimeoutMs,
                                     std::move(terminal_fds));
}

}  // namespace vortelan
