#include "program/program.hpp"

#include "console/console.hpp"
#include "console/fatal_report.hpp"
#include "program/menu.hpp"

namespace vortelan {

namespace {

constexpr int kStatusError = 1;
constexpr int kStatusBreak = 130;

void AddLine(std::string& text, const std::string& line) {
  if (line.empty()) return;
  text += line;
  text += '\n';
}

}  // namespace

RunResult RunProgram(Terminal& terminal, PrinterDevice* printer) {
  Console console(terminal, printer);
  RunResult result{0, {}};
  try {
    try {
      RunMainMenu(console);
    } catch (const ProgramEnd& end) {
      result.status = end.status;
    } catch (const FatalError& error) {
      result.status = kStatusError;
      AddLine(result.diagnostics, ErrorReportLine(error));
      AddLine(result.diagnostics, ReportError(console, error));
    } catch (const BreakRequest&) {
      result.status = kStatusBreak;
      AddLine(result.diagnostics, ReportBreak(console));
    }
  } catch (const SignalEnd& signal) {
    result.status = 128 + signal.signal;
  }
  // A copy that never reached paper is no success, whatever else happened.
  std::string late = console.ClosePrinter();
  if (!late.empty()) {
    AddLine(result.diagnostics, late);
    if (result.status == 0) result.status = kStatusError;
  }
  terminal.Finish(console.screen());
  return result;
}

}  // namespace vortelan
