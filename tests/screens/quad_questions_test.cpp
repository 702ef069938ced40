#include "screens/quad/quad_questions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "fakes/fake_terminal.hpp"
#include "screens/quad_harness.hpp"

namespace vortelan {
namespace {

const std::string kCopy1425 =
    "THE FREQUENCY IN MHZ IS: 14.250\r\n"
    "\r\n"
    "\r\n"
    "                   REFLECTOR DIMENSIONS\r\n"
    "                   ********************\r\n"
    "\r\n"
    "SIDE LENGTH OF REFLECTOR IS:   18 FEET,  1.26 INCHES\r\n"
    "TOTAL WIRE LENGTH OF REFL IS:  72 FEET,  5.05 INCHES\r\n"
    "DRILL HOLE IN REFL SPIDER AT:  12 FEET,  9.62 INCHES\r\n"
    "\r\n"
    "\r\n"
    "                    DRIVEN DIMENSIONS\r\n"
    "                    *****************\r\n"
    "\r\n"
    "SIDE LENGTH OF DRIVEN IS:      17 FEET,  7.36 INCHES\r\n"
    "TOTAL WIRE LENGTH OF DRI. IS:  70 FEET,  5.47 INCHES\r\n"
    "DRILL HOLE IN DRI. SPIDER AT:  12 FEET,  5.46 INCHES\r\n"
    "\r\n"
    "\r\n"
    "         BOOM LENGTH IS:   8 FEET,  3.36 INCHES\r\n"
    "         **************************************\r\n";

// From 100 MHz on the frequency fills the field and meets the colon.
const std::string kCopy1442 =
    "THE FREQUENCY IN MHZ IS:144.200\r\n"
    "\r\n"
    "\r\n"
    "                   REFLECTOR DIMENSIONS\r\n"
    "                   ********************\r\n"
    "\r\n"
    "SIDE LENGTH OF REFLECTOR IS:    1 FEET,  9.47 INCHES\r\n"
    "TOTAL WIRE LENGTH OF REFL IS:   7 FEET,  1.88 INCHES\r\n"
    "DRILL HOLE IN REFL SPIDER AT:   1 FEET,  3.18 INCHES\r\n"
    "\r\n"
    "\r\n"
    "                    DRIVEN DIMENSIONS\r\n"
    "                    *****************\r\n"
    "\r\n"
    "SIDE LENGTH OF DRIVEN IS:       1 FEET,  8.88 INCHES\r\n"
    "TOTAL WIRE LENGTH OF DRI. IS:   6 FEET, 11.55 INCHES\r\n"
    "DRILL HOLE IN DRI. SPIDER AT:   1 FEET,  2.76 INCHES\r\n"
    "\r\n"
    "\r\n"
    "         BOOM LENGTH IS:   0 FEET,  9.81 INCHES\r\n"
    "         **************************************\r\n";

TEST(QuadCopy, PrintsTwentyOneLinesPerCopyThroughOneOpening) {
  FakeTerminal terminal;
  RecordingPrinter printer;
  terminal.Type("\r14.25\ryY144.2\ry");
  Console console(terminal, &printer);
  ASSERT_EQ(RunQuad(console).end, QuadEnd::kInputEnded);  // at the second rerun question

  EXPECT_EQ(printer.bytes, kCopy1425 + kCopy1442);
  EXPECT_EQ(printer.opens, 1);
  EXPECT_EQ(printer.closes, 0);  // the program's end closes it
  // The copy leaves the screen alone: the rerun question clears the report as it was.
  ASSERT_GE(terminal.cleared.size(), 5u);
  EXPECT_EQ(terminal.cleared[3], kReport1425);
  EXPECT_EQ(terminal.cleared[4].find("THE FREQUENCY"), std::string::npos);
}

TEST(QuadCopy, NoOrAnInvalidAnswerPrintsNothing) {
  for (const char* keys : {"n", "N", "xn", "qN"}) {
    SCOPED_TRACE(keys);
    FakeTerminal terminal;
    RecordingPrinter printer;
    terminal.Type(std::string("\r14.25\r") + keys);
    Console console(terminal, &printer);
    ASSERT_EQ(RunQuad(console).end, QuadEnd::kInputEnded);
    EXPECT_EQ(printer.opens, 0);
    EXPECT_EQ(printer.bytes, "");
  }
}

TEST(QuadCopy, WithoutAPrinterTheCopyEndsInDeviceUnavailable) {
  FakeTerminal terminal;
  terminal.Type("\r14.25\rY");
  Console console(terminal);  // no printer present
  QuadRun run = RunQuad(console);
  ASSERT_EQ(run.end, QuadEnd::kFatal);
  EXPECT_EQ(run.error, ErrorCode::kDeviceUnavailable);
  EXPECT_EQ(ScreenText(console.screen()), kReport1425);
}

}  // namespace
}  // namespace vortelan
