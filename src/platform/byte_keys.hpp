#pragma once
// Keys from redirected standard input: each byte is one key.

#include <deque>
#include <string>

#include "platform/terminal.hpp"

namespace vortelan {

class ByteKeys {
 public:
  explicit ByteKeys(int fd) : fd_(fd) {}
  KeyWait ReadKeys(int timeout_ms, std::deque<std::string>& keys);

 private:
  int fd_;
  bool ended_ = false;
};

// Sleeps for ms; a caught signal throws SignalEnd.
void SleepInterruptibly(int ms);

}  // namespace vortelan
