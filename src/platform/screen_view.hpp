#pragma once
// Which part of the 80x25 screen a terminal shows, and whether it needs the note that
// asks for a larger one.

namespace vortelan {

struct ScreenView {
  int top = 0;  // screen rows and columns hidden above and to the left
  int left = 0;
  int rows = 0;  // screen rows and columns shown
  int cols = 0;
  bool note = false;  // the terminal's last row says that it is too small

  bool operator==(const ScreenView&) const = default;
};

// On a terminal of at least 80x25 the whole screen, from its corner. On a smaller one the
// part that fits above the note, moved only as far as it takes to hold the writing
// position (row 1-25, column 1-80), so that what the user types is always in sight.
ScreenView ViewFor(int lines, int columns, int cursor_row, int cursor_col);

}  // namespace vortelan
