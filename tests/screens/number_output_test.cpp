// The number forms as the console writes them: on the screen and on the printer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.hpp"
#include "fakes/fake_terminal.hpp"
#include "fakes/recording_printer.hpp"

namespace vortelan {
namespace {

TEST(PutNumber, StartsANewRowWhenItsTextDoesNotFit) {
  struct Case {
    const char* label;
    std::string before;  // written from column 1 of row 3
    int row, col;        // where " 14.2 " starts
  };
  const Case cases[] = {
      {"ends in column 80", std::string(74, '.'), 3, 75},
      {"would end in column 81", std::string(75, '.'), 4, 1},
      {"row already full", std::string(80, '.'), 4, 1},
      {"at column 1", "", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeTerminal terminal;
    Console console(terminal);
    console.MoveCursor(3, 1);
    console.PutText(c.before);
    console.PutNumber(14.2f);
    EXPECT_EQ(RowText(console.screen(), c.row).substr(c.col - 1), " 14.2");
    EXPECT_EQ(console.screen().row(), c.row);
    EXPECT_EQ(console.screen().col(), c.col + 6);  // the line stays open after the blank
  }
}

TEST(PutUsing, WritesAtTheCursorAndWrapsCharacterByCharacter) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(3, 1);
  console.PutText(std::string(59, '.'));
  console.PutUsing("NECESSARY DIPOLE LENGTH IS:  ###.## FEET, ###.## INCHES", {65.0f, 5.45f});
  const std::string line = "NECESSARY DIPOLE LENGTH IS:   65.00 FEET,   5.45 INCHES";
  EXPECT_EQ(RowText(console.screen(), 3), std::string(59, '.') + line.substr(0, 21));
  EXPECT_EQ(RowText(console.screen(), 4), line.substr(21));
  EXPECT_EQ(console.screen().row(), 5);  // then the line end
  EXPECT_EQ(console.screen().col(), 1);
}

TEST(PutUsing, OnThePrinterLeavesTheScreen) {
  FakeTerminal terminal;
  RecordingPrinter printer;
  Console console(terminal, &printer);
  console.MoveCursor(7, 12);
  const uint64_t generation = console.screen().generation();

  console.Printer().PutUsing("FREQUENCY ###.### MHZ", {14.025f});
  EXPECT_EQ(printer.bytes, "FREQUENCY  14.025 MHZ\r\n");
  EXPECT_EQ(console.screen().generation(), generation);
  EXPECT_EQ(console.screen().row(), 7);
  EXPECT_EQ(console.screen().col(), 12);

  console.PutUsing("### FEET", {3.0f});
  EXPECT_EQ(RowText(console.screen(), 7), std::string(11, ' ') + "  3 FEET");
  EXPECT_EQ(printer.bytes, "FREQUENCY  14.025 MHZ\r\n");
  EXPECT_EQ(printer.opens, 1);
}

}  // namespace
}  // namespace vortelan
