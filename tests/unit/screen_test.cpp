#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fakes/fake_terminal.hpp"
#include "numeric/fatal.hpp"

namespace vortelan {
namespace {

TEST(ScreenWriting, TextEndingInColumn80ThenLineEndLeavesNoEmptyRow) {
  Screen screen;
  screen.MoveCursor(5, 71);
  screen.PutText("0123456789");
  EXPECT_EQ(screen.row(), 5);
  EXPECT_EQ(screen.col(), 81);
  screen.LineEnd();
  EXPECT_EQ(screen.row(), 6);
  EXPECT_EQ(screen.col(), 1);
  EXPECT_EQ(RowText(screen, 5), std::string(70, ' ') + "0123456789");
}

TEST(ScreenWriting, RoomCheckBeforeAText) {
  struct Case {
    int col;
    size_t length;
    int first_row, first_col;  // where the text's first character lands
    int end_row, end_col;
  };
  const Case cases[] = {
      {71, 10, 3, 71, 3, 81},  // exactly fits
      {72, 10, 4, 1, 4, 11},   // one too many: moves whole to the next row
      {2, 80, 4, 1, 4, 81},    // 80 from column 2: next row
      {1, 85, 3, 1, 4, 6},     // longer than 80 from column 1: wraps, no line end first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " from column " + std::to_string(c.col));
    Screen screen;
    screen.MoveCursor(3, c.col);
    screen.PutText(std::string(c.length, 'x'));
    EXPECT_EQ(screen.row(), c.end_row);
    EXPECT_EQ(screen.col(), c.end_col);
    EXPECT_EQ(screen.At(c.first_row, c.first_col).glyph, 'x');
  }
}

TEST(ScreenWriting, DeferredWrapHappensOnTheNextCharacterOnly) {
  Screen screen;
  screen.MoveCursor(2, 80);
  screen.PutChar('x');
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.col(), 81);
  screen.PutChar('y');
  EXPECT_EQ(screen.At(3, 1).glyph, 'y');
  EXPECT_EQ(screen.col(), 2);
}

TEST(ScreenWriting, LineEndOnRow24ScrollsTheTextAreaOnly) {
  Screen screen;
  screen.PutText("top");
  screen.MoveCursor(24, 1);
  screen.PutText("bottom");
  screen.MoveCursor(25, 1);
  screen.PutText("status");
  screen.MoveCursor(24, 7);
  screen.SetColor(14, 3);
  screen.LineEnd();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.col(), 1);
  EXPECT_EQ(RowText(screen, 1), "");
  EXPECT_EQ(RowText(screen, 23), "bottom");
  EXPECT_EQ(RowText(screen, 24), "");
  EXPECT_EQ(screen.At(24, 1).bg, 3);  // the new row takes the current colour
  EXPECT_EQ(RowText(screen, 25), "status");
}

TEST(ScreenWriting, LineEndOnRow25ScrollsAndLandsOnRow24) {
  Screen screen;
  screen.MoveCursor(2, 1);
  screen.PutText("second");
  screen.MoveCursor(25, 1);
  screen.PutText("status");
  screen.LineEnd();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(RowText(screen, 1), "second");
  EXPECT_EQ(RowText(screen, 25), "status");
}

TEST(ScreenWriting, TabTo) {
  struct Case {
    int from_col;
    int k;
    int end_row, end_col;
  };
  const Case cases[] = {
      {1, 10, 5, 10},
      {12, 10, 6, 10},
      {10, 10, 5, 10},
      {1, 0, 5, 1},
      {1, -4, 5, 1},
      {1, 90, 5, 10},
      {1, 80, 5, 80},
      {1, 81, 5, 1},
      // Behind a full row (the deferred wrap): one line end, no empty row.
      {81, 10, 6, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from_col) + " -> " + std::to_string(c.k));
    Screen screen;
    screen.MoveCursor(5, std::min(c.from_col, 80));
    if (c.from_col == 81) screen.PutChar('x');
    screen.TabTo(c.k);
    EXPECT_EQ(screen.row(), c.end_row);
    EXPECT_EQ(screen.col(), c.end_col);
  }
}

TEST(ScreenWriting, TabToBehindTheColumnStartsARowOfBlanksInTheCurrentColour) {
  Screen screen;
  screen.MoveCursor(5, 1);
  screen.PutText("abcdefghijk");
  screen.SetColor(10, 2);
  screen.TabTo(10);
  EXPECT_EQ(screen.row(), 6);
  EXPECT_EQ(screen.col(), 10);
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(screen.At(6, c).bg, 2) << c;
  EXPECT_EQ(screen.At(6, 10).bg, 0);  // not written
  EXPECT_EQ(RowText(screen, 5), "abcdefghijk");
}

TEST(ScreenColour, ForegroundFrom16BlinksAndBackgroundTakesModulo8) {
  Screen screen;
  screen.SetColor(27, 9);
  screen.PutChar('x');
  const Cell& cell = screen.At(1, 1);
  EXPECT_EQ(cell.fg, 11);
  EXPECT_TRUE(cell.blink);
  EXPECT_EQ(cell.bg, 1);
  screen.SetColor(11, 0);
  screen.PutChar('y');
  EXPECT_FALSE(screen.At(1, 2).blink);
  EXPECT_EQ(screen.At(1, 1).fg, 11);  // written cells keep their colour
}

TEST(ScreenClear, BlanksTakeTheCurrentAttributeAndRow25FollowsTheKeyLine) {
  Screen screen;
  screen.MoveCursor(25, 1);
  screen.PutText("old");
  screen.SetColor(13, 0);
  screen.ClearScreen();
  EXPECT_EQ(screen.row(), 1);
  EXPECT_EQ(screen.col(), 1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(RowText(screen, r), "") << r;
  EXPECT_EQ(screen.At(10, 10).fg, 13);

  screen.set_key_line(true);
  screen.ClearScreen();
  std::string expected;
  for (int k = 1; k <= 10; ++k) {
    std::string slot = std::to_string(k);
    slot.resize(8, ' ');
    expected += slot;
  }
  while (expected.back() == ' ') expected.pop_back();
  EXPECT_EQ(RowText(screen, 25), expected);
  EXPECT_EQ(screen.At(25, 73).glyph, '1');
  EXPECT_EQ(screen.At(25, 74).glyph, '0');
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(RowText(screen, r), "") << r;

  screen.set_key_line(false);
  screen.ClearScreen();
  EXPECT_EQ(RowText(screen, 25), "");
}

TEST(ScreenRanges, OutOfRangeCallsAreIllegalFunctionCalls) {
  struct Case {
    const char* what;
    void (*call)(Screen&);
  };
  const Case cases[] = {
      {"fg 32", [](Screen& s) { s.SetColor(32, 0); }},
      {"fg -1", [](Screen& s) { s.SetColor(-1, 0); }},
      {"bg 16", [](Screen& s) { s.SetColor(7, 16); }},
      {"row 0", [](Screen& s) { s.MoveCursor(0, 1); }},
      {"row 26", [](Screen& s) { s.MoveCursor(26, 1); }},
      {"col 0", [](Screen& s) { s.MoveCursor(1, 0); }},
      {"col 81", [](Screen& s) { s.MoveCursor(1, 81); }},
      {"row 25 under the key line",
       [](Screen& s) {
         s.set_key_line(true);
         s.MoveCursor(25, 1);
       }},
  };
  for (const Case& c : cases) {
    Screen screen;
    try {
      c.call(screen);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code, ErrorCode::kIllegalFunctionCall) << c.what;
    }
  }
  Screen screen;
  EXPECT_NO_THROW(screen.SetColor(31, 15));
  EXPECT_NO_THROW(screen.MoveCursor(25, 80));
}

}  // namespace
}  // namespace vortelan
