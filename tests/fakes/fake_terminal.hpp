#pragma once
// A terminal for tests: keys come from a script, the screen stays in the model.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.hpp"

namespace vortelan {

class FakeTerminal : public Terminal {
 public:
  // Each byte is one key, all waiting at once (typed ahead).
  void Type(std::string_view bytes);
  // Each byte is one key, each arriving only after the program waited for it.
  void TypeEach(std::string_view bytes);
  // One key (Key::Char(c), or Key::Scan(scan)), arriving when waited for.
  void Press(Key key);
  // Key batches not yet delivered.
  size_t pending() const { return batches_.size(); }

  void Show(const Screen& screen, CursorShape cursor) override;
  KeyWait ReadKeys(int timeout_ms, std::deque<Key>& keys) override;
  void Pause(int ms) override { paused_ms += ms; }
  void Bell() override { ++bells; }
  void BeforeClear(const Screen& screen) override;
  void Finish(const Screen& screen) override;
  bool Interactive() const override { return interactive; }
  bool InputRedirected() const override { return redirected; }

  bool interactive = false;
  bool redirected = false;  // keys as from a file: a poll waits for the next one
  // When the script is used up, the input ends (else waits time out with no key).
  bool end_when_empty = true;
  int bells = 0;
  int shows = 0;
  int paused_ms = 0;
  int finishes = 0;
  std::vector<CursorShape> cursors;  // the cursor of every show
  std::vector<std::string> cleared;  // the screen text before every clear, as frames
  std::string final_screen;
  Screen last_shown;  // the screen as the last show saw it

 private:
  struct Batch {
    std::vector<Key> keys;
    bool ahead;  // waiting already, so a poll without waiting sees it
  };
  std::deque<Batch> batches_;
};

// Row r of the screen as its code page 437 bytes, trailing blanks cut.
std::string RowText(const Screen& screen, int row);
// The whole screen, rows joined by newlines, trailing blanks and empty last rows cut.
std::string ScreenText(const Screen& screen);

}  // namespace vortelan
