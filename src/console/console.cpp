#include "console/console.hpp"

#include "console/key.hpp"

namespace vortelan {

namespace {

// How long an empty poll that follows an empty poll waits for a key.
constexpr int kIdleWaitMs = 100;
constexpr int kKeyWaitMs = -1;  // line input sleeps until a key comes

// The printer of a console built without one: nothing is present.
class NoPrinter : public PrinterDevice {
 public:
  void Open() override { RaiseError(ErrorCode::kDeviceUnavailable); }
  void Write(uint8_t) override {}
  std::string Close() override { return {}; }
};

}  // namespace

Console::Console(Terminal& terminal, PrinterDevice* printer)
    : terminal_(terminal),
      no_printer_(printer ? nullptr : std::make_unique<NoPrinter>()),
      printer_(printer ? *printer : *no_printer_) {}

Console::~Console() = default;

void Console::ClearScreen() {
  terminal_.BeforeClear(screen_);
  screen_.ClearScreen();
}

void Console::SetColor(int fg, int bg) { screen_.SetColor(fg, bg); }

void Console::MoveCursor(int row, int col) { screen_.MoveCursor(row, col); }

void Console::Beep() { terminal_.Bell(); }

void Console::EndProgram() { throw ProgramEnd{0}; }

void Console::Show(CursorShape cursor) { terminal_.Show(screen_, cursor); }

void Console::Fetch(int timeout_ms) {
  if (input_ended_) return;
  if (terminal_.ReadKeys(timeout_ms, keys_) == KeyWait::kEnded) input_ended_ = true;
}

std::optional<Key> Console::PollKey() {
  if (keys_.empty() && terminal_.InputRedirected()) {
    // Keys from a file or a pipe: the poll waits for the next byte, however slow it
    // is, showing the screen between waits (a resized terminal is drawn again).
    while (keys_.empty() && !input_ended_) {
      Show();
      Fetch(kIdleWaitMs);
    }
  } else if (keys_.empty()) {
    if (last_poll_empty_) {
      // The loop is waiting for the user: show what it drew, then sleep until a key.
      // Once a pass of the loop has left the screen as it was, every later pass will
      // too, so the wait needs no time-out: a key, a signal or a resize ends it.
      Show();
      const bool settled = idle_screen_ && idle_screen_->SameState(screen_);
      if (!settled) idle_screen_ = screen_;
      Fetch(settled ? kKeyWaitMs : kIdleWaitMs);
    } else {
      Fetch(0);
    }
  }
  if (keys_.empty()) {
    if (input_ended_) throw ProgramEnd{0};
    last_poll_empty_ = true;
    return {};
  }
  last_poll_empty_ = false;
  idle_screen_.reset();
  Key key = keys_.front();
  keys_.pop_front();
  // Ctrl-Break gives no key at a poll; the poll looks at what else waits.
  if (key == Key::Scan(scan::kBreak)) return PollKey();
  return key;
}

std::optional<Key> Console::WaitKey(CursorShape cursor) {
  while (keys_.empty()) {
    if (input_ended_) return std::nullopt;
    Show(cursor);
    Fetch(kKeyWaitMs);
  }
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool Console::KeyWaiting() {
  if (keys_.empty()) Fetch(0);
  return !keys_.empty();
}

void Console::DiscardTypeAhead() {
  do {
    keys_.clear();
    Fetch(0);
  } while (!keys_.empty());
}

void Console::Pause(int ms) {
  Show();
  terminal_.Pause(ms);
}

std::string Console::ClosePrinter() { return printer_.Close(); }

}  // namespace vortelan
