#pragma once
// The 80x25 text screen: cells, the current colour, the writing position and
// the writing rules. A pure model; the terminal shows it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/output_sink.hpp"

namespace vortelan {

struct Cell {
  uint8_t glyph = ' ';  // code page 437
  uint8_t fg = 7;       // 0-15
  uint8_t bg = 0;       // 0-7
  bool blink = false;

  bool operator==(const Cell&) const = default;
};

class Screen : public OutputSink {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kTextRows = 24;  // rows 1-24 scroll; row 25 never does
  static constexpr uint8_t kShade = 177;

  // 1-based row and column.
  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  int row() const { return row_; }
  int col() const { return col_; }  // 1-81; 81 is the deferred wrap

  // The raw row as code page 437 bytes, all 80 cells.
  std::string RowText(int row) const;

  // Raise "Illegal function call" out of range.
  void SetColor(int fg, int bg);
  void MoveCursor(int row, int col);

  void ClearScreen();
  void PutText(std::string_view text) override;  // with the room check
  void PutLine(std::string_view text) {
    PutText(text);
    LineEnd();
  }
  void PutChar(uint8_t glyph);                    // one character, no room check
  void PutChars(std::string_view text) override;  // character by character, no room check
  void LineEnd() override;
  void TabTo(int column) override;

  // Writes one glyph at a cell without moving the writing position (line input's rewrite).
  void SetCell(int row, int col, uint8_t glyph);
  // Moves the writing position without range checks beyond the screen's (line input).
  void Place(int row, int col);

  bool key_line() const { return key_line_; }
  void set_key_line(bool on) { key_line_ = on; }

  // Grows on every change of a cell or of the writing position.
  uint64_t generation() const { return generation_; }

  Cell CurrentAttr() const { return Cell{' ', fg_, bg_, blink_}; }

  // The same cells, colour and writing position: whatever was written since, it
  // changed nothing.
  bool SameState(const Screen& other) const {
    return cells_ == other.cells_ && row_ == other.row_ && col_ == other.col_ && fg_ == other.fg_ &&
           bg_ == other.bg_ && blink_ == other.blink_ && key_line_ == other.key_line_;
  }

 private:
  void ScrollTextArea();

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  int row_ = 1;
  int col_ = 1;
  uint8_t fg_ = 7;
  uint8_t bg_ = 0;
  bool blink_ = false;
  bool key_line_ = false;
  uint64_t generation_ = 0;
};

}  // namespace vortelan
