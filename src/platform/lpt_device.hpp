#pragma once
// The first line printer on Linux: a device, a file or a spooler command.

#include <memory>

#include "platform/printer_device.hpp"

namespace vortelan {

// The target named by VORTELAN_LPT1 (unset: /dev/lp0). Nothing is opened yet.
std::unique_ptr<PrinterDevice> MakeLpt1Device();

}  // namespace vortelan
