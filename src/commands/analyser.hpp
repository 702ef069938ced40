#pragma once
// The analyser for measure and trim --nanovna: its port as --device, VORTELAN_NANOVNA
// or /sys name it, one sweep from it, and its faults said naming the port.

#include <optional>
#include <string>

#include "measure/device_fault.hpp"
#include "measure/nanovna_shell.hpp"
#include "numeric/result.hpp"

namespace vortelan::commands {

// The port, or the failure already said.
Result<std::string> ChooseNanoVnaPath(const std::optional<std::string>& device);

// A fault of the analyser said, naming its port.
void SayDeviceFault(const std::string& path, const DeviceFault& fault);

// One sweep, or its fault already said (status 1, or 128 + a signal).
Result<DeviceSweep> SweepFromNanoVna(const std::optional<std::string>& device,
                                     const SweepRequest& request);

}  // namespace vortelan::commands
