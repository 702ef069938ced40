#pragma once
// Keys as bytes from standard input: each byte is one key.

#include <termios.h>

#include <deque>
#include <string>

#include "console/terminal.hpp"
#include "sys/signals.hpp"

namespace vortelan {

class ByteKeys {
 public:
  // A terminal on fd (standard input while the output is redirected) is switched to
  // byte-at-a-time input without echo, so that Enter arrives as 13 and each key at once;
  // Restore() or the destructor gives it back as it was. A terminal on fd, or on
  // terminal_out_fd (-1: none) that hangs up ends the program as SIGHUP would.
  explicit ByteKeys(int fd, int terminal_out_fd = -1);
  ~ByteKeys();
  ByteKeys(const ByteKeys&) = delete;
  ByteKeys& operator=(const ByteKeys&) = delete;

  KeyWait ReadKeys(int timeout_ms, std::deque<Key>& keys);
  // Puts the terminal's settings back; safe to call twice.
  void Restore();
  // Sets the byte-at-a-time mode again, once something else (the shell, while the job
  // was stopped) has changed the terminal's settings.
  void Reapply();
  // The bytes come from a file or a pipe, not from a terminal.
  bool redirected() const { return redirected_; }

 private:
  int fd_;
  int terminal_out_fd_;
  bool redirected_;
  bool ended_ = false;
  bool changed_ = false;
  termios saved_{};
  termios raw_{};
};

// poll's report for a terminal that has gone: hung up, in error or closed.
bool IsHangUp(short revents);

}  // namespace vortelan
