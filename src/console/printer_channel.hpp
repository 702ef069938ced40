#pragma once
// PrinterChannel: the column count and line handling of the first line printer.

#include <string>
#include <string_view>

#include "console/output_sink.hpp"
#include "console/printer_device.hpp"

namespace vortelan {

class PrinterChannel : public OutputSink {
 public:
  static constexpr int kWidth = 80;

  explicit PrinterChannel(PrinterDevice& device) : device_(device) {}

  void PutText(std::string_view text) override;   // with the room rule
  void PutChars(std::string_view text) override;  // template output: no room rule
  void TabTo(int column) override;
  void LineEnd() override;

  // Closes the device once if an opening was tried; returns what it has to tell
  // (the reason of a failure, a spooler's error) for stderr.
  std::string Close();

  int column() const { return column_; }

 private:
  void Send(unsigned char c, bool from_line_end = false);
  void Emit(unsigned char c);

  PrinterDevice& device_;
  bool tried_ = false;
  bool open_ = false;
  bool closed_ = false;
  int column_ = 0;
  bool last_was_cr_ = false;
};

}  // namespace vortelan
