#include "cli/optimise_command.hpp"

#include <unistd.h>

#include <chrono>
#include <csignal>

#include "check/engine/nec2c_process.hpp"
#include "check/report/progress_line.hpp"
#include "cli/command_output.hpp"
#include "numeric/fatal.hpp"
#include "numeric/plain_number.hpp"
#include "optimise/optimise_json.hpp"
#include "optimise/optimise_svg.hpp"
#include "optimise/optimise_text.hpp"
#include "sys/signals.hpp"

namespace vortelan {

namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(200);
constexpr int kCurvePoints = 29;  // the picture's curves: every 12.5 kHz across 20 m

std::string ProgressText(long evaluations, const AcrossBand& best) {
  std::string text = "optimise: " + std::to_string(evaluations) + " evaluations";
  if (best.points.empty()) return text;
  text += "; best so far:";
  if (best.pattern) {
    text += " gain " + FixedDigits(best.WorstGain(), 2) + " dBi, F/B " +
            FixedDigits(best.WorstFb(), 1) + " dB,";
  }
  return text + " SWR " + FixedDigits(best.WorstSwr(), 2) + " (worst across the band)";
}

int Optimise(const OptimiseCommand& command) {
  std::signal(SIGPIPE, SIG_IGN);
  const bool utf8 = Utf8Locale();
  InstallSignalHandlers();
  OptimiseRequest request = command.request;
  if (!command.svg_path.empty()) request.curve_points = kCurvePoints;
  const std::string program = Nec2cProgram(request.check.options.nec2c);
  OptimiseOutcome outcome;
  {
    // The runner's temporary folder goes with it, before the program ends.
    Nec2cProcess runner(program, request.check.options.time_limit_s);
    Result<int> runs = SlotCount();
    if (!runs) return Refuse({runs.error(), 1});
    JobSlots slots(*runs);
    ProgressLine progress(STDERR_FILENO);
    auto shown = std::chrono::steady_clock::now() - kProgressInterval;
    outcome = RunOptimise(request, runner, slots, [&](long evaluations, const AcrossBand& best) {
      const auto now = std::chrono::steady_clock::now();
      if (now - shown < kProgressInterval) return;
      shown = now;
      progress.Show(ProgressText(evaluations, best));
    });
  }
  if (!outcome.report) {
    NameMissingProgram(outcome.failure, program);
    return Refuse(outcome.failure);
  }
  const OptimiseReport& report = *outcome.report;
  const std::string text =
      command.json ? JsonText(OptimiseJson(report)) : OptimiseText(report, utf8);
  int status = Deliver(text, "");
  if (report.stopped) return outcome.failure.status;
  if (!command.svg_path.empty())
    status = std::max(status, Deliver(OptimiseSvg(report), command.svg_path));
  if (!command.deck_path.empty())
    status = std::max(status, Deliver(report.deck, command.deck_path));
  if (!report.unmet.empty()) {
    Complain("not every limit can be met: " + report.unmet.front() +
             (report.unmet.size() > 1 ? "; " + report.unmet.back() : ""));
    status = std::max(status, 1);
  }
  return status;
}

}  // namespace

int RunOptimiseCommand(const OptimiseCommand& command) {
  try {
    return Optimise(command);
  } catch (const SignalEnd& end) {
    return 128 + end.signal;
  }
}

}  // namespace vortelan
