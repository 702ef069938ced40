// Each design screen at one frequency, as a row picture with its colours.

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "fakes/fake_terminal.hpp"
#include "screens/delta_loop_screen.hpp"
#include "screens/design_screen_support.hpp"
#include "screens/full_wave_loop_screen.hpp"
#include "screens/inverted_vee_screen.hpp"
#include "screens/vertical_screen.hpp"
#include "screens/yagi_screen.hpp"

namespace vortelan {
namespace {

// Runs a screen on the typed keys until the input ends at the question.
void ExpectDesign(void (*screen)(Console&), const std::string& keys,
                  const std::vector<RowPicture>& picture) {
  FakeTerminal terminal;
  terminal.Type(keys);
  Console console(terminal);
  EXPECT_EQ(RunScreen(screen, console), ScreenEnd::kInputEnded);
  ExpectScreen(console.screen(), picture);
}

const std::string kRow3At142 = kFrequencyPrompt + "14.2" + kShade3;
const std::string kHeightPrompt = "INPUT THE HIGHEST POINT ON THE ANTENNA (IN FEET):  ";

TEST(DesignScreens, Yagi) {
  ExpectDesign(YagiScreen, "14.2\r",
               {{1, "***** RUVAN - THREE ELEMENT YAGI DESIGN *****", 11},
                {3, kRow3At142, 10},
                {5, "DRIVEN ELEMENT LENGTH IS:   33.00 FEET,   6.25 INCHES", 14},
                {7, "REFLECTOR LENGTH IS:   35.00 FEET,   3.38 INCHES", 14},
                {9, "DIRECTOR LENGTH IS:   31.00 FEET,   8.28 INCHES", 14},
                {11, "ELEMENT SPACING SHOULD BE NO LESS THAN:    9.00 FEET,  10.65 INCHES", 14},
                {12, "AND NO GREATER THAN:   13.00 FEET,   2.20 INCHES", 14},
                {22, kQuestionRow, 13}});
}

TEST(DesignScreens, FullWaveLoop) {
  ExpectDesign(FullWaveLoopScreen, "14.2\r",
               {{1, "***** RUVAN - FULL WAVE LOOP DESIGN *****", 11},
                {3, kRow3At142, 10},
                {5, "LOOP IS:  70.00 FEET,   9.30 INCHES IN CIRCUMFERENCE", 14},
                {7, "4 SIDED LOOP:   17.00 FEET,   8.32 INCHES PER SIDE", 14},
                {9, "3 SIDED LOOP:   23.00 FEET,   7.10 INCHES PER SIDE", 14},
                {22, kQuestionRow, 13}});
}

TEST(DesignScreens, Vertical) {
  FakeTerminal terminal;
  terminal.Type("14.2\r");
  Console console(terminal);
  EXPECT_EQ(RunScreen(VerticalScreen, console), ScreenEnd::kInputEnded);
  const std::string radials = "RADIALS ARE:   16.00 FEET,  10.82 INCHES";
  ExpectScreen(console.screen(), {{1, "***** RUVAN - VERTICAL DESIGN *****", 11},
                                  {3, kRow3At142, 10},
                                  {5, "ANTENNA LENGTH IS:   16.00 FEET,   5.75 INCHES", 14},
                                  {6, radials, 14},
                                  {22, kQuestionRow, 13}});
  // The template's blank behind "INCHES" is written in yellow; the cleared cells
  // beside it keep the colour of the clear.
  const int behind = static_cast<int>(radials.size()) + 1;
  EXPECT_EQ(console.screen().At(6, behind).fg, 14);
  EXPECT_EQ(console.screen().At(6, behind + 1).fg, 7);
}

TEST(DesignScreens, DeltaLoop) {
  ExpectDesign(DeltaLoopScreen, "14.2\r",
               {{1, "***** RUVAN - DELTA LOOP DESIGN *****", 11},
                {3, kRow3At142, 10},
                {5, "DRIVEN ELEMENT CIRCUMFERENCE IS:   70.00 FEET,   9.30 INCHES", 14},
                {7, "REFLECTOR CIRCUMFERENCE IS:   73.00 FEET,  11.32 INCHES", 14},
                {9, "DIRECTOR CIRCUMFERENCE IS:   68.00 FEET,   2.03 INCHES", 14},
                {11, "DRIVEN ELEMENT SIDE IS:   23.00 FEET,   7.10 INCHES", 14},
                {13, "REFLECTOR SIDE IS:   24.00 FEET,   7.77 INCHES", 14},
                {15, "DIRECTOR SIDE IS:   22.00 FEET,   8.68 INCHES", 14},
                {17, "ELEMENT SPACING SHOULD BE NO LESS THAN:   10.00 FEET,   7.39 INCHES", 14},
                {18, "AND NO GREATER THAN:   14.00 FEET,   1.86 INCHES", 14},
                {22, kQuestionRow, 13}});
}

TEST(DesignScreens, LengthsOfAThousandFeetOrMoreOverflowTheirField) {
  ExpectDesign(FullWaveLoopScreen, "1\r",
               {{1, "***** RUVAN - FULL WAVE LOOP DESIGN *****", 11},
                {3, kFrequencyPrompt + "1" + kShade3 + kShade3, 10},
                {5, "LOOP IS: %1005.00 FEET,   0.00 INCHES IN CIRCUMFERENCE", 14},
                {7, "4 SIDED LOOP:  251.00 FEET,   3.00 INCHES PER SIDE", 14},
                {9, "3 SIDED LOOP:  335.00 FEET,   0.00 INCHES PER SIDE", 14},
                {22, kQuestionRow, 13}});
  ExpectDesign(DeltaLoopScreen, "1\r",
               {{1, "***** RUVAN - DELTA LOOP DESIGN *****", 11},
                {3, kFrequencyPrompt + "1" + kShade3 + kShade3, 10},
                {5, "DRIVEN ELEMENT CIRCUMFERENCE IS:  %1005.00 FEET,   0.00 INCHES", 14},
                {7, "REFLECTOR CIRCUMFERENCE IS:  %1050.00 FEET,   0.00 INCHES", 14},
                {9, "DIRECTOR CIRCUMFERENCE IS:  968.00 FEET,   0.00 INCHES", 14},
                {11, "DRIVEN ELEMENT SIDE IS:  335.00 FEET,   0.00 INCHES", 14},
                {13, "REFLECTOR SIDE IS:  350.00 FEET,   0.00 INCHES", 14},
                {15, "DIRECTOR SIDE IS:  322.00 FEET,   8.00 INCHES", 14},
                {17, "ELEMENT SPACING SHOULD BE NO LESS THAN:  150.00 FEET,   9.00 INCHES", 14},
                {18, "AND NO GREATER THAN:  201.00 FEET,   0.00 INCHES", 14},
                {22, kQuestionRow, 13}});
}

const std::vector<RowPicture> kVeeAt142And10 = {
    {1, "***** RUVAN - INVERTED VEE DESIGN *****", 11},
    {3, kRow3At142, 10},
    {4, kHeightPrompt + "10", 10},
    {6, "ONE LEG OF THE INVERTED VEE WILL BE:   16.00 FEET,   5.75 INCHES LONG,", 14},
    {7, "AND WILL TOUCH GROUND:   13.00 FEET,   1.17 INCHES FROM THE POLE BASE", 14},
    {22, kQuestionRow, 13}};

TEST(DesignScreens, InvertedVee) { ExpectDesign(InvertedVeeScreen, "14.2\r10\r", kVeeAt142And10); }

TEST(DesignScreens, InvertedVeeHeightFieldHasTwoCells) {
  FakeTerminal terminal;
  terminal.Type("14.2\r");
  Console console(terminal);
  EXPECT_THROW(InvertedVeeScreen(console), FatalError);  // the input ends in the entry
  ExpectScreen(console.screen(), {{1, "***** RUVAN - INVERTED VEE DESIGN *****", 11},
                                  {3, kRow3At142, 10},
                                  {4, kHeightPrompt + "\xB1\xB1", 10}});
  EXPECT_EQ(console.screen().row(), 4);
  EXPECT_EQ(console.screen().col(), 52);
}

TEST(DesignScreens, InvertedVeeTooHighShowsTheErrorAndAsksTheHeightAgain) {
  FakeTerminal terminal;
  terminal.Type("14.2\r20\r");  // the input ends in the re-entry
  Console console(terminal);
  EXPECT_THROW(InvertedVeeScreen(console), FatalError);
  // Nothing is cleared: the error lines stay, and the shade cells are drawn again over
  // the refused height.
  ExpectScreen(console.screen(),
               {{1, "***** RUVAN - INVERTED VEE DESIGN *****", 11},
                {3, kRow3At142, 10},
                {4, kHeightPrompt + "\xB1\xB1", 10},
                {6, "ERROR - YOU CANNOT HAVE THE HIGHEST POINT THAT HIGH FOR  14.2  MHZ.!", 15},
                {7, "        RE-ENTER THE HIGHEST POINT.", 15}});
  EXPECT_EQ(terminal.cleared.size(), 1u);
}

TEST(DesignScreens, InvertedVeeResultsAfterAReEntryTakeThePlaceOfTheErrorLines) {
  // The frequency is kept: the second height goes with 14.2 MHz.
  ExpectDesign(InvertedVeeScreen, "14.2\r20\r10\r", kVeeAt142And10);
}

TEST(DesignScreens, InvertedVeeHeightBeyondSingleRangeIsTheFatalOverflow) {
  FakeTerminal terminal;
  terminal.Type("14.2\r1.9E19\r");
  Console console(terminal);
  try {
    InvertedVeeScreen(console);
    ADD_FAILURE() << "no overflow";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code, ErrorCode::kOverflow);
  }
}

}  // namespace
}  // namespace vortelan
