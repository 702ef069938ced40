#include "platform/byte_keys.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/signals.hpp"

namespace vortelan {

ByteKeys::ByteKeys(int fd) : fd_(fd), redirected_(isatty(fd) == 0) {
  if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;
  termios raw = saved_;
  // Signals stay on: Ctrl-C still stops the program, through its signal handler.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  changed_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
}

ByteKeys::~ByteKeys() { Restore(); }

void ByteKeys::Restore() {
  if (!changed_) return;
  changed_ = false;
  tcsetattr(fd_, TCSANOW, &saved_);
}

KeyWait ByteKeys::ReadKeys(int timeout_ms, std::deque<std::string>& keys) {
  if (ended_) return KeyWait::kEnded;
  for (;;) {
    ThrowIfSignalled();
    pollfd pfd{fd_, POLLIN, 0};
    int ready = poll(&pfd, 1, timeout_ms);
    if (ready < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      return KeyWait::kEnded;
    }
    if (ready == 0) return KeyWait::kKeys;
    // One byte a read: what the program does not take stays in the input for whoever
    // reads it next (`{ vortelan; cat; } < keys`).
    char byte;
    ssize_t got = read(fd_, &byte, 1);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      ended_ = true;
      return KeyWait::kEnded;
    }
    if (got == 0) {
      ended_ = true;
      return KeyWait::kEnded;
    }
    keys.emplace_back(1, byte);
    return KeyWait::kKeys;
  }
}

void SleepInterruptibly(int ms) {
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    ThrowIfSignalled();
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    poll(nullptr, 0, static_cast<int>(left));
  }
}

}  // namespace vortelan
