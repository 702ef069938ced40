#include "measure/serial_port.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "sys/full_write.hpp"
#include "sys/signals.hpp"

namespace vortelan {

DeviceFault PortFault(const std::string& path, int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
      return DeviceFault(DeviceFaultKind::kNoDevice, path + ": no such device (is it plugged in?)");
    case EACCES:
    case EPERM:
      return DeviceFault(DeviceFaultKind::kPermission,
                         path +
                             ": permission denied; serial ports belong to the 'dialout' "
                             "group: sudo usermod -aG dialout $USER, then log in again");
    case EBUSY:
      return DeviceFault(DeviceFaultKind::kBusy,
                         path +
                             ": busy: another program holds the port (close the "
                             "analyser's own program or terminal)");
    default:
      return DeviceFault(DeviceFaultKind::kNoDevice, path + ": " + std::strerror(error));
  }
}

SerialPort SerialPort::Open(const std::string& path) {
  // Non-blocking: a port with no carrier must not hang the open.
  UniqueFd fd(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) throw PortFault(path, errno);
  termios saved{};
  if (!isatty(fd.get()) || tcgetattr(fd.get(), &saved) != 0) {
    throw DeviceFault(DeviceFaultKind::kNoDevice, path + ": not a serial port");
  }
  if (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) throw PortFault(path, EBUSY);
    throw PortFault(path, errno);
  }
  if (ioctl(fd.get(), TIOCEXCL) != 0) throw PortFault(path, errno);
  termios raw = saved;
  cfmakeraw(&raw);
  raw.c_cflag |= CLOCAL | CREAD;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  // A USB port ignores the rate; a UART (the -H4's) runs the shell at 115200 8N1.
  cfsetispeed(&raw, B115200);
  cfsetospeed(&raw, B115200);
  if (tcsetattr(fd.get(), TCSANOW, &raw) != 0) throw PortFault(path, errno);
  // Whatever the device sent before anyone listened is not an answer to us.
  tcflush(fd.get(), TCIFLUSH);
  return SerialPort(path, std::move(fd), saved);
}

SerialPort::SerialPort(std::string path, UniqueFd fd, const termios& saved)
    : path_(std::move(path)), fd_(std::move(fd)), saved_(saved) {}

SerialPort::~SerialPort() {
  if (!fd_) return;
  tcsetattr(fd_.get(), TCSANOW, &saved_);
  ioctl(fd_.get(), TIOCNXCL);
}

void SerialPort::Gone(int error) const {
  throw DeviceFault(DeviceFaultKind::kGone,
                    path_ + ": the device has gone (" + std::strerror(error) +
                        "): unplugged, or switched off, in the middle of the sweep");
}

void SerialPort::Send(std::string_view bytes) {
  if (Status sent = WriteFully(fd_.get(), bytes); !sent) Gone(sent.failure().error);
}

bool SerialPort::Receive(std::string& into, int timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) left = 0;
    pollfd watch{fd_.get(), POLLIN, 0};
    int ready = PollUntilSignal(&watch, 1, static_cast<int>(left));
    ThrowIfSignalled();
    if (ready < 0) Gone(errno);
    if (ready == 0) {
      if (left == 0) return false;
      continue;
    }
    char bytes[4096];
    ssize_t got = read(fd_.get(), bytes, sizeof bytes);
    if (got > 0) {
      into.append(bytes, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0) Gone(EIO);  // a hung-up tty reads as its end
    if (errno != EAGAIN && errno != EINTR) Gone(errno);
    if ((watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) Gone(EIO);
  }
}

}  // namespace vortelan
