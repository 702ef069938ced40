#pragma once
// The first line printer ("LPT1") as the printer channel sees it.

#include <cstdint>
#include <string>

namespace vortelan {

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Opens the device; raises "Device unavailable" when it cannot.
  virtual void Open() = 0;
  // Writes one byte at once; raises the device error that fits a failure.
  virtual void Write(uint8_t byte) = 0;
  // Closes the device if open. Returns an empty text, or for stderr the reason of a
  // failure raised before or found now (a spooler command that exited with an error).
  virtual std::string Close() = 0;
};

}  // namespace vortelan
