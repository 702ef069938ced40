#include "console/fatal_report.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <exception>
#include <new>
#include <regex>
#include <stdexcept>
#include <string>

#include "console/console.hpp"
#include "fakes/fake_terminal.hpp"
#include "program/program.hpp"
#include "sys/signals.hpp"

namespace vortelan {
namespace {

FatalError Raised(ErrorCode code) {
  try {
    RaiseError(code);
  } catch (const FatalError& error) {
    return error;
  }
  return {};
}

FatalError RaisedElsewhere(ErrorCode code) {
  try {
    RaiseError(code);
  } catch (const FatalError& error) {
    return error;
  }
  return {};
}

TEST(FatalReport, ReportLineNamesTheModuleAndTheRaisingSite) {
  const std::regex shape("Overflow in module VORTELAN at address [0-9A-F]{4}:[0-9A-F]{4}");
  FatalError here = Raised(ErrorCode::kOverflow);
  EXPECT_TRUE(std::regex_match(ErrorReportLine(here), shape)) << ErrorReportLine(here);
  EXPECT_EQ(FormatErrorAddress(here), FormatErrorAddress(Raised(ErrorCode::kOverflow)));
  EXPECT_NE(FormatErrorAddress(here), FormatErrorAddress(RaisedElsewhere(ErrorCode::kOverflow)));

  const std::pair<ErrorCode, const char*> messages[] = {
      {ErrorCode::kIllegalFunctionCall, "Illegal function call"},
      {ErrorCode::kOverflow, "Overflow"},
      {ErrorCode::kDeviceTimeout, "Device timeout"},
      {ErrorCode::kDeviceFault, "Device fault"},
      {ErrorCode::kOutOfPaper, "Out of paper"},
      {ErrorCode::kDeviceIoError, "Device I/O error"},
      {ErrorCode::kInputPastEndOfFile, "Input past end of file"},
      {ErrorCode::kDeviceUnavailable, "Device unavailable"},
  };
  for (const auto& [code, message] : messages) EXPECT_EQ(ErrorMessage(code), message);
}

TEST(FatalReport, InteractiveReportStandsBelowTheScreenWithTheClosingPrompt) {
  FakeTerminal terminal;
  terminal.interactive = true;
  terminal.Type("ab");             // typed before the wait: discarded
  terminal.Press(Key::Char('c'));  // the key that ends it
  Console console(terminal);
  console.SetColor(14, 0);
  console.MoveCursor(6, 1);  // as after the inverted vee's yellow empty line
  std::string late = ReportError(console, Raised(ErrorCode::kOverflow));
  EXPECT_EQ(late, "");

  const Screen& screen = console.screen();
  EXPECT_TRUE(RowText(screen, 6).empty());
  EXPECT_EQ(RowText(screen, 7).substr(0, 38), "Overflow in module VORTELAN at address");
  EXPECT_EQ(screen.At(7, 1).fg, 7);  // plain output, not the current yellow
  EXPECT_TRUE(RowText(screen, 8).empty());
  EXPECT_EQ(RowText(screen, 9), "Hit any key to return to system");
  EXPECT_EQ(screen.row(), 10);
  EXPECT_GT(terminal.paused_ms, 0);
  EXPECT_EQ(terminal.pending(), 0u);  // the last key was awaited and taken
}

TEST(FatalReport, RedirectedEndsRightAfterTheReport) {
  FakeTerminal terminal;
  terminal.Press(Key::Char('c'));
  Console console(terminal);
  console.MoveCursor(6, 1);
  ReportError(console, Raised(ErrorCode::kDeviceUnavailable));
  EXPECT_EQ(RowText(console.screen(), 7).substr(0, 18), "Device unavailable");
  EXPECT_TRUE(RowText(console.screen(), 9).empty());
  EXPECT_EQ(terminal.paused_ms, 0);
  EXPECT_EQ(terminal.pending(), 1u);
}

TEST(FatalReport, BreakIsWrittenRightBehindTheLineWithThePromptBelow) {
  FakeTerminal terminal;
  terminal.interactive = true;
  terminal.Press(Key::Char('x'));
  Console console(terminal);
  console.MoveCursor(3, 1);
  console.PutText("INPUT DESIRED CENTER FREQUENCY IN MHZ.:  14");
  ReportBreak(console);
  EXPECT_EQ(RowText(console.screen(), 3), "INPUT DESIRED CENTER FREQUENCY IN MHZ.:  14*Break*");
  EXPECT_EQ(RowText(console.screen(), 4), "Hit any key to return to system");
}

TEST(Program, EndsWithTheStatusOfEachWayOut) {
  {
    FakeTerminal terminal;
    terminal.Type("9");
    terminal.end_when_empty = false;
    RunResult result = RunProgram(terminal, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(terminal.finishes, 1);
    EXPECT_EQ(terminal.final_screen, "\n");  // cleared by the exit entry
  }
  {
    FakeTerminal terminal;  // redirected input that ends at the menu's poll
    terminal.Type("x");
    RunResult result = RunProgram(terminal, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(terminal.finishes, 1);
    EXPECT_NE(terminal.final_screen.find("EXIT TO SYSTEM"), std::string::npos);
  }
}

TEST(Program, FailingEndsGiveTheirStatusAndTheReportLineForStderr) {
  const std::regex overflow("Overflow in module VORTELAN at address [0-9A-F]{4}:[0-9A-F]{4}\n");
  const std::regex past_end(
      "Input past end of file in module VORTELAN at address [0-9A-F]{4}:[0-9A-F]{4}\n");
  const std::regex nothing("");
  struct Case {
    const char* keys;
    int status;
    const std::regex& diagnostics;
  };
  const Case cases[] = {
      {"3\r14.2\r1.9E19\r", 1, overflow},  // the inverted vee's height beyond the single range
      {"1\r14", 1, past_end},              // the input ends inside line input
      {"1\r14\x03", 130, nothing},         // Ctrl-C at line input
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.keys)));
    FakeTerminal terminal;
    terminal.Type(c.keys);
    RunResult result = RunProgram(terminal, nullptr);
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(std::regex_match(result.diagnostics, c.diagnostics)) << result.diagnostics;
    EXPECT_EQ(terminal.finishes, 1);
  }
}

// The script first, then keys without end (as from a generator on a pipe), a signal, or
// a failure thrown from the wait.
class EndlessTerminal : public FakeTerminal {
 public:
  static constexpr int kGiveUp = 10000;

  EndlessTerminal() { redirected = true; }

  KeyWait ReadKeys(int timeout_ms, std::deque<Key>& keys) override {
    if (pending() > 0) return FakeTerminal::ReadKeys(timeout_ms, keys);
    if (signal != 0) throw SignalEnd{signal};
    if (failure) std::rethrow_exception(failure);
    if (++endless_reads >= kGiveUp) return KeyWait::kEnded;
    keys.push_back(Key::Char('\0'));
    return KeyWait::kReady;
  }

  int signal = 0;
  std::exception_ptr failure;
  int endless_reads = 0;
};

TEST(Program, BreakOnAnEndlessRedirectedInputEndsWithoutDrainingIt) {
  EndlessTerminal terminal;
  terminal.Type("1\r14\x03");
  RunResult result = RunProgram(terminal, nullptr);
  EXPECT_EQ(result.status, 130);
  EXPECT_LT(terminal.endless_reads, EndlessTerminal::kGiveUp);
  EXPECT_NE(terminal.final_screen.find("14*Break*"), std::string::npos) << terminal.final_screen;
}

TEST(Program, ASignalEndsWith128PlusItsNumber) {
  for (int signal : {1, 2, 3, 15}) {
    SCOPED_TRACE(signal);
    EndlessTerminal terminal;
    terminal.Type("1\r14");
    terminal.signal = signal;  // arrives while line input waits
    RunResult result = RunProgram(terminal, nullptr);
    EXPECT_EQ(result.status, 128 + signal);
    EXPECT_EQ(result.diagnostics, "");
    EXPECT_EQ(terminal.finishes, 1);
  }
}

// Whatever ends the run from below, expected or not, gives the terminal back once, and is
// reported with status 1; a reader that quit (EPIPE) ends it quietly.
TEST(Program, FailuresFromBelowEndWithStatusOneAndTheTerminalBack) {
  struct Case {
    std::exception_ptr failure;
    std::string diagnostics;
  };
  const Case cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), "vortelan: internal error: std::bad_alloc\n"},
      {std::make_exception_ptr(std::runtime_error("no room")),
       "vortelan: internal error: no room\n"},
      {std::make_exception_ptr(7), "vortelan: internal error: an unknown exception\n"},
      {std::make_exception_ptr(StreamFailure{"standard output", ENOSPC}),
       "vortelan: standard output: No space left on device\n"},
      {std::make_exception_ptr(StreamFailure{"standard input", EISDIR}),
       "vortelan: standard input: Is a directory\n"},
      {std::make_exception_ptr(StreamFailure{"standard output", EPIPE}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagnostics);
    EndlessTerminal terminal;
    terminal.Type("1\r14");
    terminal.failure = c.failure;  // thrown while line input waits
    RunResult result = RunProgram(terminal, nullptr);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.diagnostics, c.diagnostics);
    EXPECT_EQ(terminal.finishes, 1);
  }
}

}  // namespace
}  // namespace vortelan
