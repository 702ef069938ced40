#include "program/menu.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "console/key.hpp"
#include "fakes/fake_terminal.hpp"

namespace vortelan {
namespace {

// Runs the menu until the program ends; the exit status of that end.
int RunMenu(Console& console) {
  try {
    RunMainMenu(console);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

// The colour of every cell of a run of text: foreground, or -1 when they differ.
int ColourOf(const Screen& screen, int row, int col, size_t length) {
  int fg = screen.At(row, col).fg;
  for (size_t i = 0; i < length; ++i) {
    const Cell& cell = screen.At(row, col + static_cast<int>(i));
    if (cell.fg != fg || cell.bg != 0 || cell.blink) return -1;
  }
  return fg;
}

TEST(MainMenu, DrawsEveryLineAtItsPlaceInItsColour) {
  FakeTerminal terminal;
  Console console(terminal);
  EXPECT_EQ(RunMenu(console), 0);  // the input ends at the first poll
  const Screen& screen = console.screen();

  struct Line {
    int row;
    int col;
    std::string text;
    int colour;
  };
  const Line lines[] = {
      {1, 24, "VORTELAN", 14},
      {2, 15, "WIRE ANTENNA DIMENSION CALCULATOR", 12},
      {3, 18, "FOR THE RADIO AMATEUR", 11},
      {6, 1, "CALCULATIONS ARE AVAILABLE FOR THE FOLLOWING ANTENNA TYPES:", 15},
      {8, 10, "1.", 15},
      {8, 12, "  HALF WAVE DIPOLE", 10},
      {9, 10, "2.", 14},
      {9, 12, "  THREE ELEMENT YAGI", 10},
      {10, 10, "3.", 13},
      {10, 12, "  INVERTED VEE", 10},
      {11, 10, "4.", 12},
      {11, 12, "  FULL WAVE LOOP", 10},
      {12, 10, "5.", 11},
      {12, 12, "  VERTICAL", 10},
      {13, 10, "6.", 15},
      {13, 12, "  QUAD", 10},
      {14, 10, "7.", 14},
      {14, 12, "  DELTA LOOP", 10},
      {16, 11, ".", 11},
      {16, 12, "  EXIT TO SYSTEM", 14},
      // First pass: the prompt in the colour the drawing left, yellow.
      {20, 1, "ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:  ", 14},
  };
  for (const Line& line : lines) {
    SCOPED_TRACE(line.text);
    std::string row = screen.RowText(line.row);
    EXPECT_EQ(row.substr(line.col - 1, line.text.size()), line.text);
    EXPECT_EQ(ColourOf(screen, line.row, line.col, line.text.size()), line.colour);
  }
  const Cell& nine = screen.At(16, 10);
  EXPECT_EQ(nine.glyph, '9');
  EXPECT_EQ(nine.fg, 11);
  EXPECT_TRUE(nine.blink);

  for (int row : {4, 5, 7, 15, 17, 18, 19, 21, 22, 23, 24, 25}) {
    EXPECT_EQ(RowText(screen, row), "") << row;
  }
  EXPECT_EQ(RowText(screen, 20).size(), 48u);  // the two blanks of the prompt end it
  EXPECT_EQ(screen.row(), 20);
  EXPECT_EQ(screen.col(), 51);
}

TEST(MainMenu, LaterPassesWriteThePromptInBrightWhite) {
  FakeTerminal terminal;
  terminal.TypeEach("9");  // arrives only once the menu has polled and waited
  Console console(terminal);
  EXPECT_EQ(RunMenu(console), 0);
  const Screen& seen = terminal.last_shown;
  EXPECT_EQ(ColourOf(seen, 20, 1, 50), 15);
  EXPECT_EQ(RowText(seen, 20), "ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:");
}

TEST(MainMenu, RedirectedInputIsWaitedForAtTheFirstPass) {
  FakeTerminal terminal;
  terminal.redirected = true;
  terminal.TypeEach("9");  // a slow pipe: the byte comes only once the poll waits
  Console console(terminal);
  EXPECT_EQ(RunMenu(console), 0);
  // The first pass took the key, so the prompt is still yellow.
  EXPECT_EQ(ColourOf(terminal.last_shown, 20, 1, 50), 14);
  EXPECT_EQ(terminal.cleared.size(), 2u);
}

TEST(MainMenu, NineClearsTheScreenAndEndsWithStatus0) {
  FakeTerminal terminal;
  terminal.Type("9");
  terminal.end_when_empty = false;  // the end must come from the entry itself
  Console console(terminal);
  EXPECT_EQ(RunMenu(console), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(RowText(console.screen(), r), "") << r;
  ASSERT_EQ(terminal.cleared.size(), 2u);  // the blank start, then the menu
}

TEST(MainMenu, AnyKeyThatIsNoEntryRedrawsTheWholeMenu) {
  const Key keys[] = {Key::Char('8'),         Key::Char('0'),       Key::Char('a'),
                      Key::Char('Q'),         Key::Char(','),       Key::Char('\r'),
                      Key::Char('\x1b'),      Key::Scan(scan::kUp), Key::Scan(scan::kF1),
                      Key::Scan(scan::kAlt1), Key::Char('\0')};
  for (Key key : keys) {
    SCOPED_TRACE(key.Name());
    FakeTerminal terminal;
    terminal.Press(key);
    terminal.Press(Key::Char('9'));
    Console console(terminal);
    EXPECT_EQ(RunMenu(console), 0);
    // Cleared: the blank start, the first menu, the redrawn menu before the exit.
    ASSERT_EQ(terminal.cleared.size(), 3u);
    EXPECT_EQ(terminal.cleared[1], terminal.cleared[2]);
    EXPECT_NE(terminal.cleared[1].find("EXIT TO SYSTEM"), std::string::npos);
  }
}

TEST(MainMenu, CtrlBreakGivesNoKeyAtThePoll) {
  FakeTerminal terminal;
  terminal.Press(Key::Scan(scan::kBreak));
  terminal.Press(Key::Char('9'));
  Console console(terminal);
  EXPECT_EQ(RunMenu(console), 0);
  EXPECT_EQ(terminal.cleared.size(), 2u);  // no redraw: the poll saw nothing
}

TEST(MainMenu, AKeyTypedAheadIsTakenOnTheFirstPass) {
  FakeTerminal terminal;
  terminal.Type("x9");
  Console console(terminal);
  EXPECT_EQ(RunMenu(console), 0);
  EXPECT_EQ(terminal.shows, 0);  // nothing waited: both keys were already there
  EXPECT_EQ(terminal.cleared.size(), 3u);
}

}  // namespace
}  // namespace vortelan
