#pragma once
// What went wrong with the analyser, as the user reads it. Every fault of the device,
// its port or its shell ends the measurement: nothing measured is written.

#include <stdexcept>
#include <string>

namespace vortelan {

enum class DeviceFaultKind {
  kNoDevice,    // nothing at the path, or no analyser found
  kPermission,  // the port exists but may not be opened
  kBusy,        // another program holds the port
  kGone,        // unplugged (EIO, ENODEV, a hang-up) while in use
  kSilent,      // no answer within the deadline
  kGarbage,     // an answer that is not the shell's
  kMissingCommand,
  kRefused,  // the shell refused a request (range, points)
};

class DeviceFault : public std::runtime_error {
 public:
  DeviceFault(DeviceFaultKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  DeviceFaultKind kind() const { return kind_; }

 private:
  DeviceFaultKind kind_;
};

}  // namespace vortelan
