#pragma once
// The console operations that every screen uses.

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/key.hpp"
#include "console/output.hpp"
#include "console/printer_channel.hpp"
#include "console/printer_device.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "numeric/fatal.hpp"
#include "numeric/single.hpp"

namespace vortelan {

class Console {
 public:
  // The console draws on terminal and prints on printer (none: every print is
  // "Device unavailable"). Both must outlive the console.
  explicit Console(Terminal& terminal, PrinterDevice* printer = nullptr);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Text screen and keyboard.
  void ClearScreen();
  void SetColor(int fg, int bg);
  void MoveCursor(int row, int col);
  void PutText(std::string_view text) { display_.PutText(text); }
  void PutLine(std::string_view text = {}) { display_.PutLine(text); }
  void TabTo(int column) { display_.TabTo(column); }
  // A key that waits, or none (a poll that finds none lets the next empty one wait).
  std::optional<Key> PollKey();
  void Beep();
  [[noreturn]] void EndProgram();

  // Number output.
  void PutNumber(Single value) { display_.PutNumber(value); }
  void PutUsing(std::string_view tmpl, std::initializer_list<Single> values) {
    display_.PutUsing(tmpl, values);
  }

  // Line input.
  void InputNumber(std::string_view prompt, Single& target);
  void InputText(std::string_view prompt, std::string& target);

  // The same output operations on the screen and on the printer (the first line
  // printer, opened by its first character).
  Output& Display() { return display_; }
  Output& Printer() { return paper_; }

  // Services for line input, the fatal report and the screens' pauses.
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }
  // Waits for one key without limit; nothing at the end of the input.
  std::optional<Key> WaitKey(CursorShape cursor = CursorShape::kHidden);
  // A key is waiting now (input that has ended counts as none).
  bool KeyWaiting();
  void DiscardTypeAhead();
  void Pause(int ms);
  // Shows the screen as it is now.
  void Show(CursorShape cursor = CursorShape::kHidden);

  // Closes the printer channel; returns a late device failure for stderr, or "".
  std::string ClosePrinter();

 private:
  // Takes what the terminal has without waiting longer than timeout_ms.
  void Fetch(int timeout_ms);

  Terminal& terminal_;
  std::unique_ptr<PrinterDevice> no_printer_;
  PrinterChannel printer_;
  Screen screen_;
  Output display_{screen_};
  Output paper_{printer_};
  std::deque<Key> keys_;
  bool input_ended_ = false;
  bool last_poll_empty_ = false;
  // The screen at the last idle wait of a polling loop.
  std::optional<Screen> idle_screen_;
};

}  // namespace vortelan
