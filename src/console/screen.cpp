/*
 * Keeps a grid of coloured cells and a writing position that advances as characters arrive. Column
 * 81 means the row is full and the wrap is still pending: the next PutChar carries it out through
 * LineEnd, which scrolls rows 1-24 when no text row is left below. Writes and moves raise
 * generation_.
 */
#include "console/screen.hpp"

#include <algorithm>

#include "numeric/fatal.hpp"

namespace vortelan {

std::string Screen::RowText(int row) const {
  std::string text(kCols, ' ');
  for (int c = 0; c < kCols; ++c) text[c] = static_cast<char>(cells_[row - 1][c].glyph);
  return text;
}

void Screen::SetColor(int fg, int bg) {
  if (fg < 0 || fg > 31 || bg < 0 || bg > 15) RaiseError(ErrorCode::kIllegalFunctionCall);
  // Foregrounds 16-31 are colours 0-15 with blink: 20 stores 4 and blinks. Backgrounds 8-15 fold
  // onto 0-7.
  fg_ = static_cast<uint8_t>(fg % 16);
  blink_ = fg >= 16;
  bg_ = static_cast<uint8_t>(bg % 8);
}

void Screen::MoveCursor(int row, int col) {
  int last_row = key_line_ ? kTextRows : kRows;
  if (row < 1 || row > last_row || col < 1 || col > kCols) {
    RaiseError(ErrorCode::kIllegalFunctionCall);
  }
  row_ = row;
  col_ = col;
  ++generation_;
}

void Screen::Place(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols + 1);
  ++generation_;
}

void Screen::ClearScreen() {
  Cell blank = CurrentAttr();
  for (int r = 0; r < kTextRows; ++r) cells_[r].fill(blank);
  cells_[kRows - 1].fill(blank);
  if (key_line_) {
    // Key numbers 1-10 in slots of eight columns.
    for (int k = 1; k <= 10; ++k) {
      std::string number = std::to_string(k);
      for (size_t i = 0; i < number.size(); ++i) {
        cells_[kRows - 1][(k - 1) * 8 + i].glyph = static_cast<uint8_t>(number[i]);
      }
    }
  }
  row_ = 1;
  col_ = 1;
  ++generation_;
}

void Screen::ScrollTextArea() {
  for (int r = 0; r + 1 < kTextRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kTextRows - 1].fill(CurrentAttr());
}

void Screen::LineEnd() {
  col_ = 1;
  if (row_ < kTextRows) {
    ++row_;
  } else {
    // Row 25 also ends up here: the text area scrolls and the position returns to row 24.
    ScrollTextArea();
    row_ = kTextRows;
  }
  ++generation_;
}

void Screen::PutChar(uint8_t glyph) {
  if (col_ > kCols) LineEnd();
  Cell& cell = cells_[row_ - 1][col_ - 1];
  cell = CurrentAttr();
  cell.glyph = glyph;
  ++col_;
  ++generation_;
}

void Screen::SetCell(int row, int col, uint8_t glyph) {
  Cell& cell = cells_[row - 1][col - 1];
  cell = CurrentAttr();
  cell.glyph = glyph;
  ++generation_;
}

void Screen::PutText(std::string_view text) {
  // At column 71 ten characters still fit (81 - 71), eleven start a new line. At column 1 a longer
  // text simply wraps.
  if (static_cast<int>(text.size()) > kCols + 1 - col_ && col_ != 1) LineEnd();
  PutChars(text);
}

void Screen::PutChars(std::string_view text) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
}

void Screen::TabTo(int column) {
  // Columns past 80 wrap round: 85 gives 84 % 80 + 1 = 5.
  int target = (std::max(column, 1) - 1) % kCols + 1;
  if (col_ > target) LineEnd();
  while (col_ < target) PutChar(' ');
}

}  // namespace vortelan
