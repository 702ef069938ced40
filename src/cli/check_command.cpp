#include "cli/check_command.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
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
#include "numeric/fatal.hpp"
#include "sys/full_write.hpp"
#include "sys/output_file.hpp"
#include "sys/signals.hpp"

namespace vortelan {

namespace {

// The program's own signal handling: the caught signal, and a wait that it wakes.
constexpr StopSignals kStopSignals{.poll = PollUntilSignal, .caught = PendingSignal};

void Complain(const std::string& message) {
  WriteFully(STDERR_FILENO, "vortelan: " + message + "\n");
}

int Refuse(const CheckFailure& failure) {
  if (failure.status > 128) return failure.status;  // a signal: nothing to add
  std::string text = "vortelan: " + failure.message + "\n";
  if (failure.status == kUsageRefusal) text += "Try 'vortelan --help' for more information.\n";
  WriteFully(STDERR_FILENO, text);
  return failure.status;
}

// Standard output, or the file, written whole; a write that fails is the status 1.
int Deliver(const std::string& text, const std::string& path) {
  if (path.empty()) {
    if (int error = WriteFully(STDOUT_FILENO, text)) {
      // A reader that stopped reading (`| head`) ends the program quietly, as a filter.
      if (error != EPIPE) Complain(std::string("standard output: ") + std::strerror(error));
      return 1;
    }
    return 0;
  }
  std::string error = WriteWholeFile(path, text);
  if (error.empty()) return 0;
  Complain(error);
  return 1;
}

bool Utf8Locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

void NameMissingProgram(CheckFailure& failure, const std::string& program) {
  if (failure.message == kNoNec2cMessage && program.find('/') != std::string::npos)
    failure.message += ": there is no program " + program;
}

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
    Nec2cProcess runner(program, request.options.time_limit_s, kStopSignals);
    if (!runner.found()) {
      // Said once, rather than in each of the eight rows.
      CheckFailure missing{std::string(kNoNec2cMessage), 1};
      NameMissingProgram(missing, program);
      return Refuse(missing);
    }
    JobSlots slots(CoreCount());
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

int Check(const CheckCommand& command) {
  std::signal(SIGPIPE, SIG_IGN);
  if (command.verb == CheckVerb::kDeck) {
    DeckOutcome deck = CheckDeck(command.request);
    if (deck.deck.empty()) return Refuse(deck.failure);
    return Deliver(deck.deck, command.output_path);
  }
  const bool utf8 = Utf8Locale();
  InstallSignalHandlers();
  CheckRequest request = command.request;
  request.extras.azimuth_cut = !command.svg_path.empty();
  std::string program = request.options.nec2c;
  if (program.empty()) {
    const char* from_environment = std::getenv("VORTELAN_NEC2C");
    program = from_environment && *from_environment ? from_environment : "nec2c";
  }
  if (command.verb == CheckVerb::kCheckAll) return RunAll(command, program, utf8);
  CheckOutcome outcome;
  {
    // The runner's temporary folder goes with it, before the program ends.
    Nec2cProcess runner(program, request.options.time_limit_s, kStopSignals);
    JobSlots slots(CoreCount());
    outcome = RunCheck(request, runner, slots);
  }
  if (int sig = PendingSignal()) return 128 + sig;
  if (!outcome.report) {
    NameMissingProgram(outcome.failure, program);
    return Refuse(outcome.failure);
  }
  const std::string text =
      command.json ? ReportJson(*outcome.report).dump(2) + "\n" : ReportText(*outcome.report, utf8);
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
