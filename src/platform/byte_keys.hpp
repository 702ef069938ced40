#pragma once
// Keys as bytes from standard input: each byte is one key.

#include <termios.h>

#include <deque>
#include <string>

#include "console/terminal.hpp"

namespace vortelan {

class ByteKeys {
 public:
  // A terminal on fd (standard input while the output is redirected) is switched to
  // byte-at-a-time input without echo, so that Enter arrives as 13 and each key at once;
  // Restore() or the destructor gives it back as it was.
  explicit ByteKeys(int fd);
  ~ByteKeys();
  ByteKeys(const ByteKeys&) = delete;
  ByteKeys& operator=(const ByteKeys&) = delete;

  KeyWait ReadKeys(int timeout_ms, std::deque<std::string>& keys);
  // Puts the terminal's settings back; safe to call twice.
  void Restore();
  // The bytes come from a file or a pipe, not from a terminal.
  bool redirected() const { return redirected_; }

 private:
  int fd_;
  bool redirected_;
  bool ended_ = false;
  bool changed_ = false;
  termios saved_{};
};

// Sleeps for ms; a caught signal throws SignalEnd.
void SleepInterruptibly(int ms);

}  // namespace vortelan
