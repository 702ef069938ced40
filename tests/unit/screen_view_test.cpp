#include "platform/screen_view.hpp"

#include <gtest/gtest.h>

namespace vortelan {
namespace {

TEST(ScreenView, FollowsTheWritingPositionOnlyWhereTheTerminalIsTooSmall) {
  const struct {
    const char* what;
    int lines, columns, row, col;
    ScreenView view;  // top, left, rows, cols, note
  } cases[] = {
      {"80x25: all of it", 25, 80, 25, 80, {0, 0, 25, 80, false}},
      {"larger: all of it, from the corner", 50, 132, 24, 80, {0, 0, 25, 80, false}},
      {"80x24, cursor high: from the top", 24, 80, 3, 40, {0, 0, 23, 80, true}},
      {"80x24, cursor on the view's last row", 24, 80, 23, 1, {0, 0, 23, 80, true}},
      {"80x24, cursor on row 24", 24, 80, 24, 50, {1, 0, 23, 80, true}},
      {"80x24, cursor on row 25", 24, 80, 25, 1, {2, 0, 23, 80, true}},
      {"80x20, cursor on row 24", 20, 80, 24, 10, {5, 0, 19, 80, true}},
      {"70x25, cursor in column 70", 25, 70, 5, 70, {0, 0, 24, 70, true}},
      {"70x25, cursor in column 80", 25, 70, 25, 80, {1, 10, 24, 70, true}},
      {"70x40: every row, the note below them", 40, 70, 25, 75, {0, 5, 25, 70, true}},
      {"one row: the cursor's row and no note", 1, 80, 12, 5, {11, 0, 1, 80, false}},
      {"before the first show", 24, 80, 0, 0, {0, 0, 23, 80, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ViewFor(c.lines, c.columns, c.row, c.col), c.view) << c.what;
  }
}

}  // namespace
}  // namespace vortelan
