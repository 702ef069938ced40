#pragma once
// Which serial port is the analyser: the path given, else VORTELAN_NANOVNA, else the one
// tty whose USB device is the NanoVNA's (vendor 0483, product 5740), as /sys tells.

#include <optional>
#include <string>
#include <vector>

#include "numeric/result.hpp"

namespace vortelan {

inline constexpr const char* kNanoVnaVendor = "0483";
inline constexpr const char* kNanoVnaProduct = "5740";

struct SerialPortSeen {
  std::string device;          // "/dev/ttyACM0"
  std::string vendor_product;  // "0483:5740"; empty for a port not on USB
};

// Every tty under sys_root/class/tty that sits on a USB device, with its identifiers.
std::vector<SerialPortSeen> UsbSerialPorts(const std::string& sys_root);

// The port to open: the given path, else `from_environment` (VORTELAN_NANOVNA; null or
// empty when unset), else the one NanoVNA among `seen`; none or several is a failure
// listing what was found.
Result<std::string> ChooseNanoVna(const std::optional<std::string>& given,
                                  const char* from_environment,
                                  const std::vector<SerialPortSeen>& seen);

}  // namespace vortelan
