/*
 * Feeds bytes to the printer device while counting the column, so that text, tabs and line ends
 * can break lines at 80 columns. All output runs through Send and then Emit, which opens the
 * device before the first byte.
 */
#include "console/printer_channel.hpp"

namespace vortelan {

void PrinterChannel::Emit(unsigned char c) {
  if (!open_) {
    // A failed opening still counts: the device keeps its reason for Close().
    tried_ = true;
    device_.Open();
    open_ = true;
  }
  device_.Write(c);
}

void PrinterChannel::Send(unsigned char c, bool from_line_end) {
  if (c >= 32) {
    ++column_;
  } else if (c == '\r') {
    column_ = 0;
  } else if (c == 8 && column_ > 0) {
    --column_;
  }
  // The CR sent just before has already put out its own LF, so the LF of LineEnd is dropped;
  // otherwise each line end would feed two lines.
  bool suppressed = from_line_end && c == '\n' && last_was_cr_;
  if (!suppressed) Emit(c);
  last_was_cr_ = false;
  if (c == '\r') {
    last_was_cr_ = true;
    Emit('\n');
  }
  if (c >= 32 && column_ >= kWidth) Send('\r');
}

void PrinterChannel::PutText(std::string_view text) {
  if ((column_ != 0 && static_cast<int>(text.size()) > kWidth - column_) || text.size() >= 256) {
    LineEnd();
  }
  for (char c : text) Send(static_cast<unsigned char>(c));
}

void PrinterChannel::PutChars(std::string_view text) {
  for (char c : text) Send(static_cast<unsigned char>(c));
}

void PrinterChannel::TabTo(int column) {
  int target = column - 1;
  if (target < 0) target = 0;
  target %= kWidth;
  if (target < column_) LineEnd();
  while (column_ < target) Send(' ');
}

void PrinterChannel::LineEnd() {
  Send('\r', true);
  Send('\n', true);
}

std::string PrinterChannel::Close() {
  if (!tried_ || closed_) return {};
  closed_ = true;
  return device_.Close();
}

}  // namespace vortelan
