#include "platform/screen_view.hpp"

#include <algorithm>

#include "console/screen.hpp"

namespace vortelan {

ScreenView ViewFor(int lines, int columns, int cursor_row, int cursor_col) {
  ScreenView view;
  if (lines >= Screen::kRows && columns >= Screen::kCols) {
    view.rows = Screen::kRows;
    view.cols = Screen::kCols;
    return view;
  }
  // A one-row terminal has no room for the note beside the cursor's row.
  view.note = lines >= 2;
  view.rows = std::clamp(view.note ? lines - 1 : lines, 0, Screen::kRows);
  view.cols = std::clamp(columns, 0, Screen::kCols);
  view.top = std::clamp(cursor_row - view.rows, 0, Screen::kRows - view.rows);
  view.left = std::clamp(cursor_col - view.cols, 0, Screen::kCols - view.cols);
  return view;
}

}  // namespace vortelan
