#include "fakes/fake_terminal.hpp"

namespace vortelan {

void FakeTerminal::Type(std::string_view bytes) {
  std::vector<Key> batch;
  for (char c : bytes) batch.push_back(Key::Char(c));
  batches_.push_back({std::move(batch), true});
}

void FakeTerminal::TypeEach(std::string_view bytes) {
  for (char c : bytes) batches_.push_back({{Key::Char(c)}, false});
}

void FakeTerminal::Press(Key key) { batches_.push_back({{key}, false}); }

void FakeTerminal::Show(const Screen& screen, CursorShape cursor) {
  ++shows;
  last_shown = screen;
  cursors.push_back(cursor);
}

KeyWait FakeTerminal::ReadKeys(int timeout_ms, std::deque<Key>& keys) {
  if (batches_.empty()) return end_when_empty ? KeyWait::kEnded : KeyWait::kTimedOut;
  // A key typed one at a time is there only once the program has waited for it.
  if (timeout_ms == 0 && !batches_.front().ahead) return KeyWait::kTimedOut;
  for (Key key : batches_.front().keys) keys.push_back(key);
  batches_.pop_front();
  return KeyWait::kReady;
}

void FakeTerminal::BeforeClear(const Screen& screen) { cleared.push_back(ScreenText(screen)); }

void FakeTerminal::Finish(const Screen& screen) {
  ++finishes;
  final_screen = ScreenText(screen);
}

std::string RowText(const Screen& screen, int row) {
  std::string text = screen.RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ScreenText(const Screen& screen) {
  std::string text;
  for (int r = 1; r <= Screen::kRows; ++r) {
    text += RowText(screen, r);
    text += '\n';
  }
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') {
    text.pop_back();
  }
  return text;
}

}  // namespace vortelan
