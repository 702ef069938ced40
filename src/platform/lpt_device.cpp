#include "platform/lpt_device.hpp"

namespace vortelan {

std::unique_ptr<PrinterDevice> MakeLpt1Device() { return nullptr; }

}  // namespace vortelan
