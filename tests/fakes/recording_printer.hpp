#pragma once
// A printer that keeps every byte it is given and counts its openings and closings.

#include <cstdint>
#include <string>

#include "console/printer_device.hpp"

namespace vortelan {

class RecordingPrinter : public PrinterDevice {
 public:
  void Open() override { ++opens; }
  void Write(uint8_t byte) override { bytes += static_cast<char>(byte); }
  std::string Close() override {
    ++closes;
    return {};
  }

  std::string bytes;
  int opens = 0;
  int closes = 0;
};

}  // namespace vortelan
