#include "console/line_input.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "console/console.hpp"
#include "console/key.hpp"
#include "numeric/number_read.hpp"

namespace vortelan {

namespace {

// The control characters of the editing keys, each Ctrl with the letter or sign named.
constexpr unsigned char kWordLeftCode = 2;     // Ctrl-B
constexpr unsigned char kBreakCode = 3;        // Ctrl-C
constexpr unsigned char kEraseToEndCode = 5;   // Ctrl-E
constexpr unsigned char kWordRightCode = 6;    // Ctrl-F
constexpr unsigned char kBellCode = 7;         // Ctrl-G
constexpr unsigned char kBackspaceCode = 8;    // Ctrl-H
constexpr unsigned char kTabCode = 9;          // Ctrl-I
constexpr unsigned char kLineFeedCode = 10;    // Ctrl-J
constexpr unsigned char kHomeCode = 11;        // Ctrl-K
constexpr unsigned char kFormFeedCode = 12;    // Ctrl-L
constexpr unsigned char kEnterCode = 13;       // Ctrl-M
constexpr unsigned char kEndCode = 14;         // Ctrl-N
constexpr unsigned char kInsertCode = 18;      // Ctrl-R
constexpr unsigned char kKeyLineCode = 20;     // Ctrl-T
constexpr unsigned char kEraseLineCode = 21;   // Ctrl-U
constexpr unsigned char kEscapeCode = 27;      // Esc, Ctrl-[
constexpr unsigned char kRightCode = 28;       // Ctrl-backslash
constexpr unsigned char kLeftCode = 29;        // Ctrl-]
constexpr unsigned char kCaretCode = 30;       // Ctrl-^
constexpr unsigned char kUnderscoreCode = 31;  // Ctrl-_
// A code that some keyboards send for no key at all.
constexpr unsigned char kIgnoredCode = 253;

// A key that goes into the line as a character.
bool IsCharacterKey(unsigned char c) {
  switch (c) {
    case 0:
    case kWordLeftCode:
    case kBreakCode:
    case kEraseToEndCode:
    case kWordRightCode:
    case kBellCode:
    case kBackspaceCode:
    case kTabCode:
    case kLineFeedCode:
    case kHomeCode:
    case kFormFeedCode:
    case kEnterCode:
    case kEndCode:
    case kInsertCode:
    case kKeyLineCode:
    case kEraseLineCode:
    case kEscapeCode:
    case kRightCode:
    case kLeftCode:
    case kCaretCode:
    case kUnderscoreCode:
    case kIgnoredCode:
      return false;
    default:
      return true;
  }
}

// The extended keys that sound the bell: they have a meaning elsewhere, not here.
bool IsBellScan(unsigned char s) {
  using namespace scan;
  switch (s) {
    case kCtrl2:  // the null character, as the terminal reports it
    case kUp:
    case kDown:
    case kPageUp:
    case kPageDown:
    case kShiftTab:
    case kCtrlHome:
    case kCtrlPageDown:
    case kCtrlPageUp:
    case kCtrlPrintScreen:
      return true;
    default:
      break;
  }
  bool alt_letter = IsAltLetterScan(s);
  bool alt_digit_minus_equals = s >= kAlt1 && s <= kAlt1 + 11;
  bool modified_f1_to_f10 = s >= kShiftF1 && s <= kAltF1 + 9;
  bool modified_f11_f12 = s >= kShiftF11 && s <= kAltF12;
  return alt_letter || alt_digit_minus_equals || modified_f1_to_f10 || modified_f11_f12;
}

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Where a key that only moves the cursor takes it; nothing for the other keys, and for one
// that has nowhere to go.
std::optional<size_t> MovedCursor(unsigned char c, const std::string& line, size_t cursor) {
  size_t p = cursor;
  switch (c) {
    case kLeftCode:
      if (cursor == 0) return std::nullopt;
      return cursor - 1;
    case kHomeCode:
      return 0;
    case kEndCode:
      return line.size();
    case kWordLeftCode:
      while (p > 0 && !IsWordChar(line[p - 1])) --p;
      while (p > 0 && IsWordChar(line[p - 1])) --p;
      return p;
    case kWordRightCode:
      while (p < line.size() && IsWordChar(line[p])) ++p;
      while (p < line.size() && !IsWordChar(line[p])) ++p;
      return p;
    default:
      return std::nullopt;
  }
}

}  // namespace

LineEditor::LineEditor(Console& console) : console_(console) {
  Screen& screen = console_.screen();
  if (screen.col() > Screen::kCols) {
    // The prompt filled column 80: the line begins on a blank in column 1 below.
    screen.PutChar(' ');
    screen.Place(screen.row(), 1);
  }
  start_row_ = screen.row();
  start_col_ = screen.col();
  // Row 25 never scrolls; a line begun there keeps its last row there.
  bottom_row_ = start_row_ > Screen::kTextRows ? Screen::kRows : Screen::kTextRows;
}

void LineEditor::Feed(Key key) {
  if (done_) return;
  if (!key.extended()) {
    auto c = static_cast<unsigned char>(key.character());
    if (IsCharacterKey(c)) {
      pending_ += key.character();
      if (pending_.size() >= kMaxGroup) PutPending();
    } else if (c != kIgnoredCode) {
      PutPending();
      ActOnControl(c);
    }
  } else {
    PutPending();
    ActOnExtended(key.scan_code());
  }
  if (!done_ && !pending_.empty() && !console_.KeyWaiting()) PutPending();
}

void LineEditor::ActOnControl(unsigned char c) {
  switch (c) {
    case kEnterCode:
      insert_ = false;
      done_ = true;
      return;
    case kBackspaceCode:
      if (cursor_ > 0) {
        Remove(cursor_ - 1, 1);
      } else if (!line_.empty()) {
        Remove(0, 1);
      }
      return;
    case kTabCode:
      Enter(std::string(8 - cursor_ % 8, ' '));
      return;
    case kBreakCode:
      Break();
    case kKeyLineCode:
      console_.screen().set_key_line(!console_.screen().key_line());
      return;
    case kInsertCode:
      insert_ = !insert_;
      return;
    case 0:
    case kBellCode:
    case kFormFeedCode:
    case kCaretCode:
    case kUnderscoreCode:
      console_.Beep();
      return;
    default:
      break;
  }
  // The rest switch insert mode off before they act.
  insert_ = false;
  if (std::optional<size_t> to = MovedCursor(c, line_, cursor_)) {
    MoveTo(*to);
    return;
  }
  switch (c) {
    case kRightCode:
      if (cursor_ < line_.size()) {
        MoveTo(cursor_ + 1);
      } else {
        Enter(" ");
      }
      break;
    case kEraseToEndCode:
      Remove(cursor_, line_.size() - cursor_);
      break;
    case kEscapeCode:
    case kEraseLineCode:
      Remove(0, line_.size());
      break;
    default:  // Ctrl-J, and Ctrl-] at the line's start
      break;
  }
}

void LineEditor::ActOnExtended(unsigned char scan_code) {
  // The extended keys that act as one of the control characters.
  unsigned char same_as = 0;
  switch (scan_code) {
    case scan::kBreak:
      Break();
    case scan::kDelete:
      if (cursor_ < line_.size()) Remove(cursor_, 1);
      return;
    case scan::kLeft:
      same_as = kLeftCode;
      break;
    case scan::kRight:
      same_as = kRightCode;
      break;
    case scan::kHome:
      same_as = kHomeCode;
      break;
    case scan::kEnd:
      same_as = kEndCode;
      break;
    case scan::kCtrlLeft:
      same_as = kWordLeftCode;
      break;
    case scan::kCtrlRight:
      same_as = kWordRightCode;
      break;
    case scan::kCtrlEnd:
      same_as = kEraseToEndCode;
      break;
    case scan::kInsert:
      same_as = kInsertCode;
      break;
    default:
      if (IsBellScan(scan_code)) console_.Beep();
      return;  // F1 to F12 alone and the rest do nothing
  }
  ActOnControl(same_as);
}

void LineEditor::PutPending() {
  if (pending_.empty()) return;
  std::string group;
  group.swap(pending_);
  Enter(group);
}

void LineEditor::Enter(std::string_view chars) {
  size_t length =
      insert_ ? line_.size() + chars.size() : std::max(line_.size(), cursor_ + chars.size());
  if (length > kMaxLine) {
    console_.Beep();
    return;
  }
  size_t from = cursor_;
  size_t old_length = line_.size();
  if (insert_) {
    line_.insert(cursor_, chars);
  } else {
    line_.replace(cursor_, std::min(chars.size(), line_.size() - cursor_), chars);
  }
  cursor_ += chars.size();
  Rewrite(from, old_length);
}

void LineEditor::Remove(size_t from, size_t count) {
  if (count == 0) return;
  size_t old_length = line_.size();
  line_.erase(from, count);
  if (cursor_ > from) cursor_ = from;
  Rewrite(from, old_length);
}

void LineEditor::MoveTo(size_t position) {
  cursor_ = position;
  PlaceCursor();
}

void LineEditor::Break() {
  MoveTo(line_.size());
  RaiseBreak();
}

LineEditor::CellPos LineEditor::CellOf(size_t position) const {
  int index = start_col_ - 1 + static_cast<int>(position);
  return {start_row_ + index / Screen::kCols, index % Screen::kCols + 1};
}

bool LineEditor::MakeRoom() {
  bool scrolled = false;
  Screen& screen = console_.screen();
  while (CellOf(line_.size()).row > bottom_row_) {
    // A line end on the bottom row of the text area scrolls it up by one.
    screen.Place(Screen::kTextRows, 1);
    screen.LineEnd();
    --start_row_;
    scrolled = true;
  }
  return scrolled;
}

void LineEditor::Rewrite(size_t from, size_t old_length) {
  // Rows 1-24 carry the line along when they scroll, but row 25 stays: write it all.
  if (MakeRoom() && bottom_row_ == Screen::kRows) from = 0;
  Screen& screen = console_.screen();
  for (size_t p = from; p < std::max(line_.size(), old_length); ++p) {
    CellPos cell = CellOf(p);
    screen.SetCell(cell.row, cell.col, static_cast<uint8_t>(p < line_.size() ? line_[p] : ' '));
  }
  // A line that filled column 80 shows a blank where the cursor waits below it.
  CellPos behind = CellOf(line_.size());
  if (!line_.empty() && behind.col == 1) screen.SetCell(behind.row, behind.col, ' ');
  PlaceCursor();
}

void LineEditor::PlaceCursor() {
  CellPos cell = CellOf(cursor_);
  console_.screen().Place(cell.row, cell.col);
}

std::string EditLine(Console& console) {
  LineEditor editor(console);
  while (!editor.done()) {
    auto key = console.WaitKey(editor.cursor_shape());
    if (!key) RaiseError(ErrorCode::kInputPastEndOfFile);
    editor.Feed(*key);
  }
  return editor.line();
}

namespace {

// The refusal: the error's text on a row of its own, then "Redo from start", then a
// new row for the prompt.
void WriteRefusal(Screen& screen, ReadStatus status) {
  if (status == ReadStatus::kOverflow || status == ReadStatus::kTypeMismatch) {
    screen.LineEnd();
    screen.PutChars(status == ReadStatus::kOverflow ? "Overflow" : "Type mismatch");
  }
  screen.LineEnd();
  screen.PutChars("Redo from start");
  screen.LineEnd();
}

// Prompt, edited line and new row, until the reader accepts the line.
template <typename Reading, typename Reader>
Reading ReadUntilAccepted(Console& console, std::string_view prompt, Reader read) {
  Screen& screen = console.screen();
  for (;;) {
    screen.PutChars(prompt);
    std::string line = EditLine(console);
    screen.LineEnd();
    Reading reading = read(line);
    if (reading.status == ReadStatus::kOk) return reading;
    WriteRefusal(screen, reading.status);
  }
}

}  // namespace

void Console::InputNumber(std::string_view prompt, Single& target) {
  target = ReadUntilAccepted<NumberReading>(*this, prompt, ReadNumber).value;
}

void Console::InputText(std::string_view prompt, std::string& target) {
  target = ReadUntilAccepted<TextReading>(*this, prompt, ReadText).text;
}

}  // namespace vortelan
