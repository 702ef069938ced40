#pragma once
// Runs `vortelan measure`: one sweep from the analyser, written whole to its file; a
// fault to standard error. Returns the exit status.

#include "cli/measure_arguments.hpp"
#include "measure/device_fault.hpp"
#include "measure/nanovna_shell.hpp"

namespace vortelan {

int RunMeasureCommand(const MeasureCommand& command);

// The analyser's sweep for the other commands (trim --nanovna): chooses the device as
// measure does and takes the sweep; on a fault writes it to standard error and returns
// the status (1, or 128 + a signal), else 0.
// The analyser's port as --device, VORTELAN_NANOVNA or /sys name it: 0 and `path`, or
// the message written to standard error and status 1.
int ChooseNanoVnaPath(const std::optional<std::string>& device, std::string& path);

// A fault of the analyser on standard error, naming its port.
void ReportDeviceFault(const std::string& path, const DeviceFault& fault);

int SweepFromNanoVna(const std::optional<std::string>& device, const SweepRequest& request,
                     DeviceSweep& sweep);

}  // namespace vortelan
