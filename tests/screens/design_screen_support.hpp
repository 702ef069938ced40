#pragma once
// Running a design screen on the fake terminal and checking it as a row picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "fakes/fake_terminal.hpp"

namespace vortelan {

// One row as it must read (trailing blanks cut) and the colour of its non-blank cells
// (-1: not checked here).
struct RowPicture {
  int row;
  std::string text;
  int colour;
};

// Every listed row reads as given, in its colour on black; every other row is blank.
inline void ExpectScreen(const Screen& screen, const std::vector<RowPicture>& picture) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const RowPicture* want = nullptr;
    for (const RowPicture& p : picture) {
      if (p.row == row) want = &p;
    }
    EXPECT_EQ(RowText(screen, row), want ? want->text : "");
    if (!want || want->colour < 0) continue;
    for (int col = 1; col <= static_cast<int>(want->text.size()); ++col) {
      const Cell& cell = screen.At(row, col);
      if (cell.glyph == ' ') continue;
      EXPECT_EQ(cell.fg, want->colour) << "column " << col;
      EXPECT_EQ(cell.bg, 0) << "column " << col;
      EXPECT_FALSE(cell.blink) << "column " << col;
    }
  }
}

// The foreground of every cell in columns first..last of a row: that colour, or -1.
inline int ColourOfCells(const Screen& screen, int row, int first, int last) {
  int fg = screen.At(row, first).fg;
  for (int col = first; col <= last; ++col) {
    if (screen.At(row, col).fg != fg) return -1;
  }
  return fg;
}

enum class ScreenEnd { kReturned, kInputEnded };

// Runs a screen until it returns or the scripted input ends at a key poll.
inline ScreenEnd RunScreen(void (*screen)(Console&), Console& console) {
  try {
    screen(console);
    return ScreenEnd::kReturned;
  } catch (const ProgramEnd&) {
    return ScreenEnd::kInputEnded;
  }
}

inline const std::string kFrequencyPrompt = "INPUT DESIRED CENTER FREQUENCY IN MHZ.:  ";
inline const std::string kQuestionRow = "    WANT TO TRY ANOTHER FREQUENCY (Y OR N)?";
// Three shaded cells of an entry field.
inline const std::string kShade3 = "\xB1\xB1\xB1";

}  // namespace vortelan
