#pragma once
// The analyser's USB serial port (CDC-ACM, /dev/ttyACM*): raw, exclusive to this program
// (TIOCEXCL, and an flock that another vortelan waits on in vain rather than interleave
// its commands), every read with a deadline. Its settings are given back at the end.

#include <termios.h>

#include <string>

#include "measure/device_fault.hpp"
#include "measure/shell_link.hpp"
#include "sys/unique_fd.hpp"

namespace vortelan {

// The fault for an open(2) or claim that failed with `error`, naming `path`.
DeviceFault PortFault(const std::string& path, int error);

class SerialPort : public ShellLink {
 public:
  // Opens and claims the port; a fault names the path and what to do.
  static SerialPort Open(const std::string& path);

  SerialPort(SerialPort&&) = default;
  ~SerialPort() override;

  void Send(std::string_view bytes) override;
  bool Receive(std::string& into, int timeout_ms) override;

 private:
  SerialPort(std::string path, UniqueFd fd, const termios& saved);
  [[noreturn]] void Gone(int error) const;

  std::string path_;
  UniqueFd fd_;
  termios saved_{};
};

}  // namespace vortelan
