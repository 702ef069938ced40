#include "console/fatal_report.hpp"

#include "console/console.hpp"

namespace vortelan {

namespace {

constexpr std::string_view kModuleName = "VORTELAN";  // an 8-character field

// Plain output: character by character, in the console's own grey, not the current colour.
void WritePlain(Screen& screen, std::string_view text) {
  Cell saved = screen.CurrentAttr();
  screen.SetColor(7, 0);
  screen.PutChars(text);
  screen.SetColor(saved.fg + (saved.blink ? 16 : 0), saved.bg);
}

// Closes the channels, then the prompt when both ends are the terminal.
std::string OrderlyEnd(Console& console) {
  std::string late = console.ClosePrinter();
  if (console.terminal().Interactive()) {
    Screen& screen = console.screen();
    screen.LineEnd();
    WritePlain(screen, "Hit any key to return to system");
    console.Pause(500);
    console.DiscardTypeAhead();
    console.WaitKey();
    screen.LineEnd();
  }
  return late;
}

}  // namespace

std::string ErrorReportLine(const FatalError& error) {
  std::string line(ErrorMessage(error.code));
  line += " in module ";
  line += kModuleName;
  line += " at address ";
  line += FormatErrorAddress(error);
  return line;
}

std::string ReportError(Console& console, const FatalError& error) {
  Screen& screen = console.screen();
  screen.LineEnd();
  WritePlain(screen, ErrorReportLine(error));
  screen.LineEnd();
  return OrderlyEnd(console);
}

std::string ReportBreak(Console& console) {
  // Only the keyboard has type-ahead to drop: draining redirected input would read all
  // of it, and never end on an endless source.
  if (!console.terminal().InputRedirected()) console.DiscardTypeAhead();
  WritePlain(console.screen(), "*Break*");
  return OrderlyEnd(console);
}

}  // namespace vortelan
