#include "screens/frame/entry_field.hpp"

#include "console/console.hpp"

namespace vortelan {

void DrawEntryField(Console& console, int row, int first_col, int cells) {
  static const std::string kShade(1, static_cast<char>(Screen::kShade));
  console.MoveCursor(row, first_col);
  for (int i = 1; i <= cells; ++i) {
    console.PutLine(kShade);
    console.MoveCursor(row, first_col + i);
  }
}

}  // namespace vortelan
