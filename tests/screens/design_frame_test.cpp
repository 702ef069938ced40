// The frame that the single-frequency design screens share, shown through the dipole.

#include "screens/frame/design_frame.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "console/key.hpp"
#include "fakes/fake_terminal.hpp"
#include "screens/design_screen_support.hpp"
#include "screens/dipole_screen.hpp"

namespace vortelan {
namespace {

constexpr const char* kHeading = "***** RUVAN - HALF WAVE DIPOLE DESIGN *****";
constexpr const char* kTotal1420 = "NECESSARY DIPOLE LENGTH IS:   32.00 FEET,  11.49 INCHES";
constexpr const char* kArm1420 = "ONE ARM IS:   16.00 FEET,   5.75 INCHES";

TEST(DesignFrame, FrequencyBelowOneStartsAgainWithoutAMessage) {
  FakeTerminal terminal;
  terminal.Type("0.999\r0\r-5\r\r1\r");
  Console console(terminal);
  EXPECT_EQ(RunScreen(HalfWaveDipoleScreen, console), ScreenEnd::kInputEnded);

  // One clear before each opening: the blank start, then one per refused frequency.
  ASSERT_EQ(terminal.cleared.size(), 5u);
  const char* refused[] = {"0.999", "0", "-5", ""};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(refused[i]);
    std::string typed = std::string(kFrequencyPrompt) + refused[i];
    std::string field = std::string(7 - std::string(refused[i]).size(), '\xB1');
    EXPECT_EQ(terminal.cleared[i + 1], std::string(kHeading) + "\n\n" + typed + field + "\n");
  }
  // Exactly 1 is accepted: the largest dipole.
  ExpectScreen(console.screen(),
               {{1, kHeading, 11},
                {3, kFrequencyPrompt + "1" + kShade3 + kShade3, 10},
                {5, "NECESSARY DIPOLE LENGTH IS:  468.00 FEET,   0.00 INCHES", 14},
                {7, "ONE ARM IS:  234.00 FEET,   0.00 INCHES", 14},
                {22, kQuestionRow, 13}});
}

TEST(DesignFrame, YesStartsTheSameDesignAgain) {
  for (const char* yes : {"Y", "y"}) {
    SCOPED_TRACE(yes);
    FakeTerminal terminal;
    terminal.Type(std::string("14.2\r") + yes + "7.15\r");
    Console console(terminal);
    EXPECT_EQ(RunScreen(HalfWaveDipoleScreen, console), ScreenEnd::kInputEnded);
    ASSERT_EQ(terminal.cleared.size(), 2u);
    EXPECT_NE(terminal.cleared[1].find(kTotal1420), std::string::npos);
    ExpectScreen(console.screen(),
                 {{1, kHeading, 11},
                  {3, kFrequencyPrompt + "7.15" + kShade3, 10},
                  {5, "NECESSARY DIPOLE LENGTH IS:   65.00 FEET,   5.45 INCHES", 14},
                  {7, "ONE ARM IS:   32.00 FEET,   8.73 INCHES", 14},
                  {22, kQuestionRow, 13}});
  }
}

TEST(DesignFrame, AnyOtherAnswerLeavesTheScreenWithNothingWritten) {
  const Key answers[] = {Key::Char('N'),       Key::Char('n'),      Key::Char('\r'),
                         Key::Char('\x1b'),    Key::Char('q'),      Key::Char('8'),
                         Key::Scan(scan::kF1), Key::Scan(scan::kUp)};
  for (Key answer : answers) {
    SCOPED_TRACE(answer.Name());
    FakeTerminal terminal;
    terminal.Type("14.2\r");
    terminal.Press(answer);  // arrives while the question waits
    Console console(terminal);
    EXPECT_EQ(RunScreen(HalfWaveDipoleScreen, console), ScreenEnd::kReturned);
    EXPECT_EQ(terminal.cleared.size(), 1u);
    // Not echoed, and the question was written on every pass.
    ExpectScreen(console.screen(), {{1, kHeading, 11},
                                    {3, kFrequencyPrompt + "14.2" + kShade3, 10},
                                    {5, kTotal1420, 14},
                                    {7, kArm1420, 14},
                                    {22, kQuestionRow, 13}});
    EXPECT_EQ(console.screen().row(), 23);
    EXPECT_EQ(console.screen().col(), 1);
  }
}

TEST(DesignFrame, RefusedEntriesPushTheResultsDownButNotTheQuestion) {
  FakeTerminal terminal;
  // Five refusals of three rows each: the arm's line comes to row 22.
  terminal.Type("x\rx\rx\rx\rx\r14.2\r");
  Console console(terminal);
  EXPECT_EQ(RunScreen(HalfWaveDipoleScreen, console), ScreenEnd::kInputEnded);
  const Screen& screen = console.screen();
  EXPECT_EQ(RowText(screen, 3), kFrequencyPrompt + "x" + kShade3 + kShade3);
  for (int row : {5, 8, 11, 14, 17}) EXPECT_EQ(RowText(screen, row), "Redo from start");
  EXPECT_EQ(RowText(screen, 18), kFrequencyPrompt + "14.2");
  EXPECT_EQ(RowText(screen, 20), kTotal1420);
  // The question is written over the arm's line from column 5 on.
  EXPECT_EQ(RowText(screen, 22), "ONE WANT TO TRY ANOTHER FREQUENCY (Y OR N)?");
  EXPECT_EQ(ColourOfCells(screen, 22, 1, 3), 14);
  EXPECT_EQ(ColourOfCells(screen, 22, 5, 43), 13);
}

}  // namespace
}  // namespace vortelan
