#pragma once
// The byte stream to an analyser's shell: the serial port on a machine, a script in a
// test. Reads wait no longer than they are told to.

#include <string>
#include <string_view>

namespace vortelan {

class ShellLink {
 public:
  virtual ~ShellLink() = default;
  // Sends every byte; a port that has gone throws DeviceFault (kGone).
  virtual void Send(std::string_view bytes) = 0;
  // Appends what arrives within timeout_ms to `into`, at least one byte; false when
  // nothing came in time. A port that has gone throws DeviceFault (kGone), a caught
  // signal SignalEnd.
  virtual bool Receive(std::string& into, int timeout_ms) = 0;
};

}  // namespace vortelan
