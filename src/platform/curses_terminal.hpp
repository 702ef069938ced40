#pragma once
// Full screen on a real terminal through ncursesw.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "console/terminal.hpp"
#include "platform/byte_keys.hpp"
#include "platform/cell_style.hpp"
#include "platform/key_decoder.hpp"
#include "platform/screen_view.hpp"

struct screen;   // ncurses' SCREEN
struct _win_st;  // ncurses' WINDOW

namespace vortelan {

class CursesTerminal : public Terminal {
 public:
  // Null, with a message in error, when the terminal cannot be set up. Keys come from
  // standard input through the terminal when it is one, else one byte a key.
  static std::unique_ptr<CursesTerminal> Open(std::string& error);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Show(const Screen& screen, CursorShape cursor) override;
  KeyWait ReadKeys(int timeout_ms, std::deque<Key>& keys) override;
  void Pause(int ms) override;
  void Bell() override;
  void Finish(const Screen& screen) override;
  bool Interactive() const override { return interactive_; }
  bool InputRedirected() const override { return !keys_from_terminal_; }

  // Gives the terminal back as it was; the one way out, safe to call again.
  void Restore();

 private:
  CursesTerminal() = default;
  bool Start(std::string& error);
  void RegisterFallbackKeys();
  // Takes everything ncurses has without waiting; true when a key was appended.
  bool Drain(std::deque<Key>& keys);
  // Follows a change of the terminal's size: everything is drawn again.
  void CheckSize();
  void PutCell(int row, int col, const Cell& cell);
  short PairFor(const CellStyle& style);
  void SetCursorShape(CursorShape shape);
  void Refresh();

  ::screen* screen_ = nullptr;
  _win_st* pad_ = nullptr;
  _win_st* note_ = nullptr;
  bool active_ = false;
  bool interactive_ = false;
  bool keys_from_terminal_ = false;
  bool utf8_ = false;
  std::optional<ByteKeys> byte_keys_;
  KeyDecoder decoder_;
  std::map<int, std::string> fallback_names_;  // our define_key codes
  ColourSupport colours_;
  std::map<std::pair<int, int>, short> pairs_;
  short next_pair_ = 1;
  // What the pad holds, to send only what changed.
  std::array<std::array<Cell, Screen::kCols>, Screen::kRows> shown_{};
  // The screen's own cells as of the last show, to find the rows that changed.
  std::array<std::array<Cell, Screen::kCols>, Screen::kRows> screen_rows_{};
  bool shown_valid_ = false;
  uint64_t shown_generation_ = 0;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  CursorShape cursor_ = CursorShape::kHidden;
  bool shape_sent_ = false;  // a cursor style was set through Ss
  int lines_ = 0;
  int cols_ = 0;
  ScreenView view_;  // the part of the screen last shown
  bool full_redraw_ = true;
};

}  // namespace vortelan
