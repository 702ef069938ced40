#pragma once
// The analyser for measure and trim --nanovna: its port as --device, VORTELAN_NANOVNA
// or /sys name it, one sweep from it, and its faults said naming the port.

#include <optional>
#include <string>

#include "measure/device_fault.hpp"
#include "measure/nanovna_shell.hpp"

namespace vortelan::commands {

// The port, or nullopt with the reason said.
std::optional<std::string> ChooseNanoVnaPath(const std::optional<std::string>& device);

// A fault of the analyser said, naming its port.
void SayDeviceFault(const std::string& path, const DeviceFault& fault);

// One sweep; on a fault it is said and the status returned (1, or 128 + a signal), else 0.
int SweepFromNanoVna(const std::optional<std::string>& device, const SweepRequest& request,
                     DeviceSweep& sweep);

}  // namespace vortelan::commands
