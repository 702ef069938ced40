#include "program/program.hpp"

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>

#include "console/console.hpp"
#include "console/fatal_report.hpp"
#include "program/menu.hpp"
#include "sys/signals.hpp"

namespace vortelan {

namespace {

constexpr int kStatusError = 1;
constexpr int kStatusBreak = 130;

void AddLine(std::string& text, const std::string& line) {
  if (line.empty()) return;
  text += line;
  text += '\n';
}

// Runs step; the ends that can come from anywhere, expected or not, become the
// result's status and its lines for stderr. A signal's status wins (it may cut a fatal
// end's closing prompt short); the others only replace a success.
void Guarded(RunResult& result, const std::function<void()>& step) {
  auto fail = [&result](int status, const std::string& line) {
    if (result.status == 0) result.status = status;
    AddLine(result.diagnostics, line);
  };
  try {
    step();
  } catch (const SignalEnd& signal) {
    result.status = 128 + signal.signal;
  } catch (const StreamFailure& failure) {
    // A reader that stops reading ends the program quietly, as it would a filter.
    bool quiet = failure.error == EPIPE && failure.stream == "standard output";
    fail(kStatusError,
         quiet ? ""
               : "vortelan: " + std::string(failure.stream) + ": " + std::strerror(failure.error));
  } catch (const std::exception& error) {
    fail(kStatusError, std::string("vortelan: internal error: ") + error.what());
  } catch (...) {
    fail(kStatusError, "vortelan: internal error: an unknown exception");
  }
}

}  // namespace

RunResult RunProgram(Terminal& terminal, PrinterDevice* printer) {
  Console console(terminal, printer);
  RunResult result{0, {}};
  Guarded(result, [&] {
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
  });
  // A copy that never reached paper is no success, whatever else happened.
  Guarded(result, [&] {
    std::string late = console.ClosePrinter();
    if (!late.empty()) {
      AddLine(result.diagnostics, late);
      if (result.status == 0) result.status = kStatusError;
    }
  });
  Guarded(result, [&] { terminal.Finish(console.screen()); });
  return result;
}

}  // namespace vortelan
