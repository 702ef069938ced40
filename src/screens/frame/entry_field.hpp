#pragma once
// The shaded field in which a number is typed.

namespace vortelan {

class Console;

// Shade characters on row, from first_col, one per cell in the current colour; the
// writing position ends at row, first_col + cells.
void DrawEntryField(Console& console, int row, int first_col, int cells);

}  // namespace vortelan
