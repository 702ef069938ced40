#pragma once
// The first line printer on Linux: a device, a file or a spooler command.
//
// VORTELAN_LPT1 names the target:
//   /dev/...   a device; it must be a character device (lp devices are status-checked)
//   |command   a pipe into `/bin/sh -c command`, e.g. "|lp -d office"
//   anything else: a file, created if missing and appended to
// Unset or empty: /dev/lp0.

#include <poll.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer_device.hpp"
#include "numeric/fatal.hpp"
#include "numeric/source_location.hpp"
#include "sys/child_process.hpp"
#include "sys/unique_fd.hpp"

namespace vortelan {

// How long a byte may wait for a target that does not take it before "Device timeout".
constexpr int kLptTimeoutMs = 30000;

inline constexpr std::string_view kLptDefaultTarget = "/dev/lp0";

// The target that VORTELAN_LPT1 (value, or null when unset) names.
std::string Lpt1Target(const char* value);

// The error for a write that failed with err; lp_status is the lp status byte where
// the device could be asked for it.
ErrorCode LptWriteError(int err, std::optional<int> lp_status);

class LptDevice : public PrinterDevice {
 public:
  // `terminal_fds`: the terminal's descriptors; a hang-up on one of them (its other side
  // closed, with or without SIGHUP) ends every wait for the target, as SIGHUP would.
  explicit LptDevice(std::string target, int timeout_ms = kLptTimeoutMs,
                     std::vector<int> terminal_fds = {});
  ~LptDevice() override;
  LptDevice(const LptDevice&) = delete;
  LptDevice& operator=(const LptDevice&) = delete;

  void Open() override;
  void Write(uint8_t byte) override;
  std::string Close() override;

 private:
  // Keeps the reason for stderr and raises the error at the caller's site.
  [[noreturn]] void Fail(ErrorCode code, std::string detail,
                         SourceLocation where = SourceLocation::current());
  // The target is a spooler command ("|command").
  bool IsCommand() const;
  // The target as messages name it: the path, or command "..." for a command.
  std::string TargetName() const;
  void OpenPath();
  void OpenCommand();
  // Waits until fd_ may take a byte, at most until the time-out runs out.
  void WaitWritable(long long deadline_ms, bool& was_ready);
  // Polls `target` (when it is a descriptor) and the terminal for up to timeout_ms; the
  // terminal gone or a caught signal ends the command's group and throws SignalEnd.
  // Whether `target` was ready.
  bool WaitFor(pollfd target, int timeout_ms);
  // Ends the command with everything it started, whatever it is doing.
  void EndCommand();
  // The command has ended (its status is then in child_status_).
  bool CommandEnded();
  // The bytes sent to the command that it left unread.
  size_t UnreadBytes() const;
  std::string FinishCommand();
  std::string CommandError();

  std::string target_;
  int timeout_ms_;
  std::vector<int> terminal_fds_;
  UniqueFd fd_;      // the target, or the write end of the command's pipe
  bool lp_ = false;  // a parallel or USB printer that knows LPGETSTATUS
  bool HasCommand() const { return child_.pid() > 0 || child_ended_; }
  ChildProcess child_;  // the command's shell
  bool child_ended_ = false;
  bool finished_ = false;  // its end has been waited for
  int child_status_ = 0;
  UniqueFd unread_;      // the read end of the command's pipe
  UniqueFd child_err_;   // the command's captured standard error
  bool failed_ = false;  // a failure has been raised
  std::string detail_;   // why the printing failed, for stderr
};

// The target named by VORTELAN_LPT1 (unset: /dev/lp0). Nothing is opened yet.
std::unique_ptr<PrinterDevice> MakeLpt1Device();

}  // namespace vortelan
