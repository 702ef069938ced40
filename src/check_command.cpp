#include "check_command.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check/nec2c_process.hpp"
#include "check/report_json.hpp"
#include "check/report_text.hpp"
#include "check/run_check.hpp"
#include "check/stop_signals.hpp"

namespace vortelan {

namespace {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void Complain(const std::string& message) {
  WriteAll(STDERR_FILENO, "vortelan: " + message + "\n");
}

int Refuse(const CheckFailure& failure) {
  if (failure.status > 128) return failure.status;  // a signal: nothing to add
  std::string text = "vortelan: " + failure.message + "\n";
  if (failure.status == kUsageRefusal) text += "Try 'vortelan --help' for more information.\n";
  WriteAll(STDERR_FILENO, text);
  return failure.status;
}

// Standard output, or the file, written whole; a write that fails is the status 1.
int Deliver(const std::string& text, const std::string& path) {
  if (path.empty()) {
    if (!WriteAll(STDOUT_FILENO, text)) {
      Complain(std::string("standard output: ") + std::strerror(errno));
      return 1;
    }
    return 0;
  }
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    Complain("cannot write " + path + ": " + std::strerror(errno));
    return 1;
  }
  bool written = WriteAll(fd, text);
  int saved = errno;
  if (close(fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (!written) {
    Complain("cannot write " + path + ": " + std::strerror(saved));
    return 1;
  }
  return 0;
}

bool Utf8Locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

int RunCheckCommand(const CheckCommand& command) {
  std::signal(SIGPIPE, SIG_IGN);
  if (command.verb == CheckVerb::kDeck) {
    DeckOutcome deck = CheckDeck(command.request);
    if (deck.deck.empty()) return Refuse(deck.failure);
    return Deliver(deck.deck, command.output_path);
  }
  const bool utf8 = Utf8Locale();
  InstallStopSignals();
  CheckRequest request = command.request;
  std::string program = request.options.nec2c;
  if (program.empty()) {
    const char* from_environment = std::getenv("VORTELAN_NEC2C");
    program = from_environment && *from_environment ? from_environment : "nec2c";
  }
  CheckOutcome outcome;
  {
    // The runner's temporary folder goes with it, before the program ends.
    Nec2cProcess runner(program, request.options.time_limit_s);
    JobSlots slots(CoreCount());
    outcome = RunCheck(request, runner, slots);
  }
  if (int sig = CaughtStopSignal()) return 128 + sig;
  if (!outcome.report) {
    if (outcome.failure.message == kNoNec2cMessage && program.find('/') != std::string::npos)
      outcome.failure.message += ": there is no program " + program;
    return Refuse(outcome.failure);
  }
  const std::string text =
      command.json ? ReportJson(*outcome.report).dump(2) + "\n" : ReportText(*outcome.report, utf8);
  return Deliver(text, "");
}

}  // namespace vortelan
