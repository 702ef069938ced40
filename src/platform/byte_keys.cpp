#include "platform/byte_keys.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "numeric/fatal.hpp"
#include "platform/crash_restore.hpp"
#include "sys/signals.hpp"

namespace vortelan {

ByteKeys::ByteKeys(int fd, int terminal_out_fd)
    : fd_(fd), terminal_out_fd_(terminal_out_fd), redirected_(isatty(fd) == 0) {
  if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;
  raw_ = saved_;
  // Signals stay on: Ctrl-C still stops the program, through its signal handler.
  raw_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw_.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP);
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  changed_ = tcsetattr(fd_, TCSANOW, &raw_) == 0;
  if (changed_) KeepForCrash(fd_, saved_, {});
}

ByteKeys::~ByteKeys() { Restore(); }

void ByteKeys::Restore() {
  if (!changed_) return;
  changed_ = false;
  ForgetForCrash();
  tcsetattr(fd_, TCSANOW, &saved_);
}

void ByteKeys::Reapply() {
  if (changed_) tcsetattr(fd_, TCSANOW, &raw_);
}

KeyWait ByteKeys::ReadKeys(int timeout_ms, std::deque<Key>& keys) {
  if (ended_) return KeyWait::kEnded;
  for (;;) {
    ThrowIfSignalled();
    std::array<pollfd, 2> watch{pollfd{fd_, POLLIN, 0}, pollfd{terminal_out_fd_, 0, 0}};
    int ready = PollUntilSignal(watch.data(), terminal_out_fd_ >= 0 ? 2 : 1, timeout_ms);
    if (ready < 0) throw std::system_error(errno, std::generic_category(), "waiting for a key");
    if (ready == 0) {
      ThrowIfSignalled();
      return KeyWait::kTimedOut;
    }
    // A terminal that has gone reports POLLHUP and gives no more input: a hang-up. At the
    // end of a pipe POLLHUP comes while bytes may still wait; the reads below find the end.
    if (IsHangUp(watch[1].revents) || (!redirected_ && IsHangUp(watch[0].revents))) EndAsHangUp();
    if (watch[0].revents == 0) continue;
    // One byte a read: what the program does not take stays in the input for whoever
    // reads it next (`{ vortelan; cat; } < keys`).
    char byte;
    ssize_t got = read(fd_, &byte, 1);
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      if (!redirected_) EndAsHangUp();
      throw StreamFailure{"standard input", errno};
    }
    if (got == 0) {
      ended_ = true;
      return KeyWait::kEnded;
    }
    keys.push_back(Key::Char(byte));
    return KeyWait::kReady;
  }
}

bool IsHangUp(short revents) { return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

}  // namespace vortelan
