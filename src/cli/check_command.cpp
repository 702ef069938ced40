#include "cli/check_command.hpp"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>

#include "check/engine/nec2c_process.hpp"
#include "check/engine/run_check.hpp"
#include "check/model/design_names.hpp"
#include "check/report/check_pictures.hpp"
#include "check/report/progress_line.hpp"
#include "check/report/report_figures.hpp"
#include "check/report/report_json.hpp"
#include "check/report/report_text.hpp"
#include "check/report/sweep_csv.hpp"
#include "cli/check_all_command.hpp"
#include "cli/command_output.hpp"
#include "cli/trim_command.hpp"
#include "numeric/fatal.hpp"
#include "numeric/plain_number.hpp"
#include "sys/full_write.hpp"
#include "sys/output_file.hpp"
#include "sys/signals.hpp"

namespace vortelan {

namespace {

// check all's wall-clock bound, in time limits of one run: a check runs a few rounds one
// after another, each well inside the limit.
constexpr int kCheckAllBoundFactor = 5;

// Every design at once, their nec2c runs sharing the cores; the progress on a terminal.
int RunAll(const CheckCommand& command, const std::string& program, bool utf8) {
  CheckAllRequest request{.freq = command.request.freq,
                          .options = command.request.options,
                          .json = command.json,
                          .svg_path = command.svg_path,
                          .csv_path = command.csv_path,
                          .utf8 = utf8};
  CheckAllAnswer answer;
  {
    Nec2cProcess runner(program, request.options.time_limit_s);
    if (!runner.found()) {
      // Said once, rather than in each of the eight rows.
      CheckFailure missing{std::string(kNoNec2cMessage), 1};
      NameMissingProgram(missing, program);
      return Refuse(missing);
    }
    Result<int> runs = SlotCount();
    if (!runs) return Refuse({runs.error(), 1});
    JobSlots slots(*runs);
    // Every design stops at its own first failure; this bounds them all together.
    const double bound_s = kCheckAllBoundFactor * request.options.time_limit_s;
    slots.SetDeadline(
        JobSlots::Clock::now() + std::chrono::duration_cast<JobSlots::Clock::duration>(
                                     std::chrono::duration<double>(bound_s)),
        "check all took longer than its bound of " + TrimmedDigits(bound_s, 3) + " s (" +
            std::to_string(kCheckAllBoundFactor) + " times the time limit)");
    ProgressLine progress(STDERR_FILENO);
    answer = RunCheckAllCommand(request, runner, slots, [&](const std::vector<bool>& done) {
      progress.Show("check all: " + ProgressText(done));
    });
  }
  if (int sig = PendingSignal()) return 128 + sig;
  int status = Deliver(answer.out, "");
  if (!answer.err.empty()) WriteFully(STDERR_FILENO, answer.err);
  return std::max(status, answer.status);
}

// One check; a failure already said on standard error, its status in `status`.
std::optional<CheckReport> RunOne(const CheckRequest& request, const std::string& program,
                                  int& status) {
  CheckOutcome outcome;
  {
    // The runner's temporary folder goes with it, before the program ends.
    Nec2cProcess runner(program, request.options.time_limit_s);
    Result<int> runs = SlotCount();
    if (!runs) {
      status = Refuse({runs.error(), 1});
      return std::nullopt;
    }
    JobSlots slots(*runs);
    outcome = RunCheck(request, runner, slots);
  }
  if (int sig = PendingSignal()) {
    status = 128 + sig;
    return std::nullopt;
  }
  if (!outcome.report) {
    NameMissingProgram(outcome.failure, program);
    status = Refuse(outcome.failure);
  }
  return outcome.report;
}

// deck --trimmed: the check's trim, then the deck of the design scaled by it.
int TrimmedDeck(const CheckCommand& command) {
  InstallSignalHandlers();
  int status = 0;
  std::optional<CheckReport> report =
      RunOne(command.request, Nec2cProgram(command.request.options.nec2c), status);
  if (!report) return status;
  if (!report->trim) {
    const std::string why = report->no_trim.empty()
                                ? "the design shows no resonance between FREQ -10 % and +10 %"
                                : report->no_trim;
    return Refuse({"no trimmed deck: " + why, 1});
  }
  DeckOutcome deck = CheckDeck(command.request, report->trim->factor);
  if (deck.deck.empty()) return Refuse(deck.failure);
  return Deliver(deck.deck, command.output_path);
}

int Check(const CheckCommand& command) {
  std::signal(SIGPIPE, SIG_IGN);
  if (command.verb == CheckVerb::kDeck && command.trimmed) return TrimmedDeck(command);
  if (command.verb == CheckVerb::kDeck) {
    DeckOutcome deck = CheckDeck(command.request);
    if (deck.deck.empty()) return Refuse(deck.failure);
    return Deliver(deck.deck, command.output_path);
  }
  if (command.verb == CheckVerb::kTrim) return RunTrimFileCommand(command);
  // Spelt otherwise (./x, a link), one file written twice would still keep only the second.
  if (!command.svg_path.empty() && !command.csv_path.empty() &&
      SameFile(command.svg_path, command.csv_path)) {
    return Refuse(
        {"--svg '" + command.svg_path + "' and --csv '" + command.csv_path + "' name the same file",
         kUsageRefusal});
  }
  const bool utf8 = Utf8Locale();
  InstallSignalHandlers();
  CheckRequest request = command.request;
  request.extras.azimuth_cut = !command.svg_path.empty();
  const std::string program = Nec2cProgram(request.options.nec2c);
  if (command.verb == CheckVerb::kCheckAll) return RunAll(command, program, utf8);
  int failed = 0;
  std::optional<CheckReport> report = RunOne(request, program, failed);
  if (!report) return failed;
  const CheckOutcome outcome{report, {}};
  const std::string text =
      command.json ? JsonText(ReportJson(*outcome.report)) : ReportText(*outcome.report, utf8);
  int status = Deliver(text, "");
  std::string_view name = DesignName(request.design);
  if (!command.svg_path.empty()) {
    status = std::max(status,
                      Deliver(SingleCheckSvg(CheckPictureOf(*outcome.report)), command.svg_path));
  }
  if (!command.csv_path.empty()) {
    status = std::max(
        status, Deliver(FormatSweepCsv({CsvSweepOf(name, *outcome.report)}), command.csv_path));
  }
  return status;
}

}  // namespace

int RunCheckCommand(const CheckCommand& command) {
  // A signal caught while standard output is full ends the writing too.
  try {
    return Check(command);
  } catch (const SignalEnd& end) {
    return 128 + end.signal;
  }
}

}  // namespace vortelan
