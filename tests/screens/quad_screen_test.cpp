#include "screens/quad/quad_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/key.hpp"
#include "fakes/fake_terminal.hpp"
#include "program/menu.hpp"
#include "screens/quad_harness.hpp"

namespace vortelan {
namespace {

const std::string kShades(7, static_cast<char>(Screen::kShade));
const std::string kPrompt = "WHAT IS THE FREQUENCY TO USE IN MHZ? ";
const std::string kFrequencyScreen = "\n\n\n\n\n\n\n\n\n\n" + kPrompt + kShades +
                                     "\n\n\n"
                                     "                        For example: 14.025\n";

// Every written (non-blank) cell of the rows has this foreground on black.
void ExpectWrittenIn(const Screen& screen, int first_row, int last_row, int fg) {
  for (int r = first_row; r <= last_row; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& cell = screen.At(r, c);
      if (cell.glyph == ' ') continue;
      ASSERT_EQ(cell.fg, fg) << "row " << r << " col " << c;
      ASSERT_EQ(cell.bg, 0) << "row " << r << " col " << c;
      ASSERT_FALSE(cell.blink) << "row " << r << " col " << c;
    }
  }
}

size_t FramesWith(const std::vector<std::string>& frames, const std::string& text) {
  size_t n = 0;
  for (const std::string& frame : frames) n += frame.find(text) != std::string::npos;
  return n;
}

TEST(QuadScreen, IntroductionWaitsForEnterBelowItsSixLines) {
  FakeTerminal terminal;  // no keys: the input ends inside the introduction's entry
  Console console(terminal);
  QuadRun run = RunQuad(console);
  ASSERT_EQ(run.end, QuadEnd::kFatal);
  EXPECT_EQ(run.error, ErrorCode::kInputPastEndOfFile);

  const Screen& screen = console.screen();
  EXPECT_EQ(ScreenText(screen),
            "***** MESKO - TWO ELEMENT QUAD DESIGN *****\n"
            "\n\n\n\n\n\n\n\n"
            "THE FOLLOWING PROGRAM IS FOR A TWO ELEMENT QUAD WITH A FEED IMPEDANCE\n"
            "OF 70 OHMS.  YOU WILL BE ASKED FOR A FREQUENCY IN MHZ.  THE PROGRAM\n"
            "WILL PROVIDE DATA DIMENSION OUTPUT IN FEET AND INCHES FOR THE SIDE OF\n"
            "THE QUAD, THE TOTAL WIRE LENGTH, THE DIAGONAL MEASUREMENT ALONG THE\n"
            "SPIDER OR SUPPORT MEMBER FROM THE BOOM CENTER, FOR THE DRIVEN ELEMENT\n"
            "AND THE REFLECTOR.  THE OPTIMUM BOOM LENGTH WILL ALSO BE GIVEN.\n"
            "\n"
            "ENTER <CR> TO CONTINUE\n");
  ExpectWrittenIn(screen, 1, 1, 11);
  ExpectWrittenIn(screen, 2, 25, 14);
  EXPECT_EQ(screen.row(), 17);
  EXPECT_EQ(screen.col(), 23);  // typing goes on right behind the prompt
}

TEST(QuadScreen, FrequencyScreenTypesIntoTheFieldAtColumn38) {
  FakeTerminal terminal;
  terminal.Type("\r");  // past the introduction; the input ends at the frequency
  Console console(terminal);
  ASSERT_EQ(RunQuad(console).end, QuadEnd::kFatal);

  const Screen& screen = console.screen();
  EXPECT_EQ(ScreenText(screen), kFrequencyScreen);
  ExpectWrittenIn(screen, 1, 25, 14);
  EXPECT_EQ(screen.row(), 11);
  EXPECT_EQ(screen.col(), 38);
}

TEST(QuadScreen, ReportForOneFrequency) {
  FakeTerminal terminal;
  terminal.Type("\r14.25\r");  // the input ends at the hard-copy question
  Console console(terminal);
  ASSERT_EQ(RunQuad(console).end, QuadEnd::kInputEnded);

  const Screen& screen = console.screen();
  EXPECT_EQ(ScreenText(screen), kReport1425);
  ExpectWrittenIn(screen, 1, 25, 14);
  EXPECT_EQ(screen.row(), 23);
  EXPECT_EQ(screen.col(), 1);
}

// Lengths of 1000 feet and more overflow the feet field and the report goes on.
TEST(QuadScreen, ReportAtOneMegahertzShowsTheWiresInTheOverflowForm) {
  FakeTerminal terminal;
  terminal.Type("\r1\r");
  Console console(terminal);
  ASSERT_EQ(RunQuad(console).end, QuadEnd::kInputEnded);
  const Screen& screen = console.screen();
  EXPECT_EQ(RowText(screen, 1), "              DESIGN FREQUENCY IS: 1 MHZ");
  EXPECT_EQ(RowText(screen, 6), "SIDE LENGTH OF REFLECTOR IS:  258 FEET,  0.00 INCHES");
  EXPECT_EQ(RowText(screen, 7), "TOTAL WIRE LENGTH OF REFL IS: %1032 FEET,  0.00 INCHES");
  EXPECT_EQ(RowText(screen, 8), "DRILL HOLE IN REFL SPIDER AT: 182 FEET,  5.20 INCHES");
  EXPECT_EQ(RowText(screen, 14), "SIDE LENGTH OF DRIVEN IS:     251 FEET,  0.00 INCHES");
  EXPECT_EQ(RowText(screen, 15), "TOTAL WIRE LENGTH OF DRI. IS: %1004 FEET,  0.00 INCHES");
  EXPECT_EQ(RowText(screen, 16), "DRILL HOLE IN DRI. SPIDER AT: 177 FEET,  5.80 INCHES");
  EXPECT_EQ(RowText(screen, 19), "         BOOM LENGTH IS: 118 FEET,  0.00 INCHES");
  EXPECT_EQ(RowText(screen, 22), "DO YOU WANT A HARD COPY OUTPUT (Y/N)?");
}

TEST(QuadScreen, FrequencyOfZeroOrBelowBeepsShowsTheErrorAndAsksAgain) {
  for (const std::string entry : {"0", "-5", ""}) {
    SCOPED_TRACE(entry);
    FakeTerminal terminal;
    // Everything typed ahead: the keys after the refused entry wait through the pause.
    terminal.Type("\r" + entry + "\r14.25\r");
    Console console(terminal);
    ASSERT_EQ(RunQuad(console).end, QuadEnd::kInputEnded);

    EXPECT_EQ(terminal.bells, 1);
    EXPECT_EQ(terminal.paused_ms, 1000);
    // Cleared: the blank start, the introduction, the refused entry, the second entry.
    ASSERT_EQ(terminal.cleared.size(), 4u);
    const std::string& refused = terminal.cleared[2];
    std::string field = entry + kShades.substr(entry.size());
    EXPECT_EQ(refused, "\n\n\n\n\n\n\n\n\n\n" + kPrompt + field +
                           "\n"
                           "         Error in data entry. Try again....\n"
                           "\n"
                           "                        For example: 14.025\n");
    EXPECT_EQ(terminal.cleared[3], "\n\n\n\n\n\n\n\n\n\n" + kPrompt + "14.25" + kShades.substr(5) +
                                       "\n\n\n"
                                       "                        For example: 14.025\n");
    EXPECT_EQ(FramesWith(terminal.cleared, "ENTER <CR> TO CONTINUE"), 1u);
    EXPECT_EQ(ScreenText(console.screen()), kReport1425);
  }
}

TEST(QuadScreen, TinyFrequencyEndsInOverflow) {
  FakeTerminal terminal;
  terminal.Type("\r1E-36\r");
  Console console(terminal);
  QuadRun run = RunQuad(console);
  ASSERT_EQ(run.end, QuadEnd::kFatal);
  EXPECT_EQ(run.error, ErrorCode::kOverflow);
}

TEST(QuadScreen, InvalidAnswersToTheHardCopyQuestionRepeatItBelowAndScroll) {
  FakeTerminal terminal;
  terminal.Type("\r14.25\rx");
  terminal.Press(Key::Scan(scan::kF1));  // an extended key is no answer either
  terminal.Press(Key::Char('n'));
  Console console(terminal);
  ASSERT_EQ(RunQuad(console).end, QuadEnd::kInputEnded);  // at the rerun question

  EXPECT_EQ(terminal.bells, 2);
  // Cleared after "n": the report as the rounds left it, then the rerun question's blank.
  ASSERT_GE(terminal.cleared.size(), 2u);
  EXPECT_EQ(terminal.cleared.back(), "\n");
  // Five line ends past row 24 have scrolled the report's first five rows away.
  std::string scrolled = kReport1425.substr(kReport1425.find("SIDE LENGTH OF REFLECTOR"));
  scrolled = scrolled.substr(0, scrolled.find("DO YOU WANT"));
  EXPECT_EQ(terminal.cleared[terminal.cleared.size() - 2],
            scrolled +
                "DO YOU WANT A HARD COPY OUTPUT (Y/N)?\n"
                "INVALID ENTRY, TRY AGAIN.\n"
                "\n"
                "DO YOU WANT A HARD COPY OUTPUT (Y/N)?\n"
                "INVALID ENTRY, TRY AGAIN.\n"
                "\n"
                "DO YOU WANT A HARD COPY OUTPUT (Y/N)?\n");
}

TEST(QuadScreen, RerunQuestionStandsAloneOnRow20WhileItWaits) {
  FakeTerminal terminal;
  terminal.Type("\r14.25\rn");
  terminal.TypeEach("N");  // comes only after the question has polled and waited
  Console console(terminal);
  EXPECT_EQ(RunQuad(console).end, QuadEnd::kMenu);
  const Screen& seen = terminal.last_shown;
  EXPECT_EQ(ScreenText(seen),
            std::string(19, '\n') + "              Do you want to rerun the program (Y/N)?\n");
  ExpectWrittenIn(seen, 1, 25, 14);
  EXPECT_EQ(seen.row(), 21);
  EXPECT_EQ(seen.col(), 1);
  EXPECT_EQ(terminal.bells, 0);
}

TEST(QuadScreen, OnlyYOrYAtTheRerunQuestionRunsTheQuadAgain) {
  struct Case {
    Key key;
    bool again;
  };
  const Case cases[] = {{Key::Char('Y'), true},     {Key::Char('y'), true},
                        {Key::Char('N'), false},    {Key::Char('n'), false},
                        {Key::Char('q'), false},    {Key::Char('\r'), false},
                        {Key::Char('\x1b'), false}, {Key::Scan(scan::kUp), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.Name());
    FakeTerminal terminal;
    terminal.Type("\r14.25\rn");
    terminal.Press(c.key);
    Console console(terminal);
    QuadRun run = RunQuad(console);
    if (!c.again) {
      EXPECT_EQ(run.end, QuadEnd::kMenu);
      continue;
    }
    // Back at the frequency screen, without the introduction, still in yellow.
    ASSERT_EQ(run.end, QuadEnd::kFatal);  // the input ends at the new frequency
    EXPECT_EQ(run.error, ErrorCode::kInputPastEndOfFile);
    EXPECT_EQ(ScreenText(console.screen()), kFrequencyScreen);
    ExpectWrittenIn(console.screen(), 1, 25, 14);
    EXPECT_EQ(FramesWith(terminal.cleared, "ENTER <CR> TO CONTINUE"), 1u);
  }
}

TEST(QuadScreen, RerunComputesAfreshFromTheNewFrequency) {
  FakeTerminal terminal;
  terminal.Type("\r28.5\rnY14.25\r");
  Console console(terminal);
  ASSERT_EQ(RunQuad(console).end, QuadEnd::kInputEnded);
  EXPECT_EQ(ScreenText(console.screen()), kReport1425);
  ExpectWrittenIn(console.screen(), 1, 25, 14);
}

TEST(QuadScreen, MenuEntry6LeadsThroughTheQuadAndBackToTheMenu) {
  FakeTerminal terminal;
  terminal.Type("6\r14.25\rnn9");
  terminal.end_when_empty = false;  // the end must come from the exit entry
  Console console(terminal);
  try {
    RunMainMenu(console);
    FAIL() << "the menu returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  const std::vector<std::string>& frames = terminal.cleared;
  // Blank start, menu, introduction, frequency, report, blank, rerun question, menu.
  ASSERT_EQ(frames.size(), 8u);
  EXPECT_NE(frames[1].find("EXIT TO SYSTEM"), std::string::npos);
  EXPECT_EQ(frames[2].rfind("***** MESKO - TWO ELEMENT QUAD DESIGN *****\n", 0), 0u);
  EXPECT_NE(frames[3].find("For example: 14.025"), std::string::npos);
  EXPECT_EQ(frames[4], kReport1425);
  EXPECT_NE(frames[6].find("Do you want to rerun the program (Y/N)?"), std::string::npos);
  EXPECT_EQ(frames[7], frames[1]);
}

}  // namespace
}  // namespace vortelan
