#pragma once
// Invariants of the screen model that must hold whenever the program shows it.

#include <string>

#include "console/screen.hpp"
#include "fakes/fake_terminal.hpp"
#include "fuzz_check.hpp"

namespace vortelan::fuzz {

inline void CheckScreen(const Screen& screen, CursorShape cursor, bool cells = false) {
  std::string where =
      "writing position " + std::to_string(screen.row()) + "," + std::to_string(screen.col());
  FUZZ_CHECK(screen.row() >= 1 && screen.row() <= Screen::kRows, where);
  FUZZ_CHECK(screen.col() >= 1 && screen.col() <= Screen::kCols + 1, where);
  // A shown cursor stands on a cell: the editor never waits behind column 80.
  FUZZ_CHECK(cursor == CursorShape::kHidden || screen.col() <= Screen::kCols, where);
  if (!cells) return;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& cell = screen.At(r, c);
      FUZZ_CHECK(cell.fg <= 15 && cell.bg <= 7,
                 "colour of cell " + std::to_string(r) + "," + std::to_string(c));
    }
  }
}

// The fake terminal's keys, with the screen checked at every show, clear and the end
// (and not copied or recorded, which would cost most of the time of a run).
class CheckedTerminal : public FakeTerminal {
 public:
  void Show(const Screen& screen, CursorShape cursor) override { CheckScreen(screen, cursor); }
  void BeforeClear(const Screen& screen) override { CheckScreen(screen, CursorShape::kHidden); }
  void Finish(const Screen& screen) override {
    CheckScreen(screen, CursorShape::kHidden, true);
    ++finishes;
  }
};

}  // namespace vortelan::fuzz
