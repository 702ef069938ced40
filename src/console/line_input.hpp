#pragma once
// Line input: the editor of one typed line on the screen, and the prompt and reading
// around it (Console::InputNumber and Console::InputText are defined with it).

#include <string>
#include <string_view>

#include "console/terminal.hpp"

namespace vortelan {

class Console;

// The editor of one line, fed one key at a time. The line starts in the cell of
// the writing position (or in column 1 of the next row when the position waits behind
// column 80) and runs on over the following cells and rows; after every key the line
// holds at most kMaxLine characters, 0 <= cursor() <= line().size(), and the writing
// position stands on the cursor's cell.
class LineEditor {
 public:
  static constexpr size_t kMaxLine = 255;
  // Typed characters gathered before they go into the line together.
  static constexpr size_t kMaxGroup = 16;

  explicit LineEditor(Console& console);

  // Acts on one key. Enter finishes the line; Ctrl-C and Ctrl-Break raise the break.
  // Keys fed after Enter are ignored.
  void Feed(Key key);

  bool done() const { return done_; }
  const std::string& line() const { return line_; }
  size_t cursor() const { return cursor_; }
  bool insert() const { return insert_; }
  // Characters typed but not yet put into the line (more keys were waiting).
  const std::string& pending() const { return pending_; }
  CursorShape cursor_shape() const {
    return insert_ ? CursorShape::kBlock : CursorShape::kUnderline;
  }

 private:
  struct CellPos {
    int row;
    int col;
  };

  void ActOnControl(unsigned char c);
  void ActOnExtended(unsigned char scan_code);
  void PutPending();
  // Puts characters in at the cursor by insert mode; a line past kMaxLine is refused
  // whole with one bell.
  void Enter(std::string_view chars);
  void Remove(size_t from, size_t count);
  void MoveTo(size_t position);
  [[noreturn]] void Break();

  CellPos CellOf(size_t position) const;
  // Scrolls until the rows of the line and of the cell behind it are on the screen.
  bool MakeRoom();
  // Writes the line again from position from; blanks where a longer line stood.
  void Rewrite(size_t from, size_t old_length);
  void PlaceCursor();

  Console& console_;
  std::string line_;
  std::string pending_;
  size_t cursor_ = 0;
  bool insert_ = false;
  bool done_ = false;
  int start_row_ = 1;
  int start_col_ = 1;
  int bottom_row_ = 24;
};

// Reads one edited line at the writing position; returns at Enter with the writing
// position on the cursor's cell. The end of the input is "Input past end of file".
std::string EditLine(Console& console);

}  // namespace vortelan
