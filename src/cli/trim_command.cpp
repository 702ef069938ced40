#include "cli/trim_command.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "check/engine/nec2c_process.hpp"
#include "check/model/design_names.hpp"
#include "cli/command_output.hpp"
#include "measure/measurement_read.hpp"
#include "numeric/fatal.hpp"
#include "sys/signals.hpp"
#include "trim/run_trim.hpp"
#include "trim/trim_json.hpp"
#include "trim/trim_picture.hpp"
#include "trim/trim_text.hpp"

namespace vortelan {

namespace {

// The measurement file, whole, before anything runs or is written.
std::optional<Measurement> ReadMeasurementArgument(const CheckCommand& command) {
  const std::string& path = command.measurement_path;
  // check all's CSV names the loop with its shape.
  std::vector<std::string> designs = {std::string(DesignName(command.request.design))};
  if (command.request.design == Design::kLoop)
    designs.push_back(command.request.options.shape == LoopShape::kSquare ? "loop square"
                                                                          : "loop triangle");
  MeasurementRead read;
  if (path == "-") {
    read = ReadMeasurementFile(std::cin, "standard input", designs);
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      Refuse({"cannot open " + path + ": " + std::strerror(errno), kUsageRefusal});
      return std::nullopt;
    }
    read = ReadMeasurementFile(file, path, designs);
  }
  if (!read.error.empty()) {
    Refuse({read.error, kUsageRefusal});
    return std::nullopt;
  }
  return read.measurement;
}

int TrimMeasurement(const CheckCommand& command, const Measurement& measurement) {
  std::signal(SIGPIPE, SIG_IGN);
  const bool utf8 = Utf8Locale();
  InstallSignalHandlers();
  TrimOutcome outcome = TrimWithNec2c(command, measurement);
  if (int sig = PendingSignal()) return 128 + sig;
  if (!outcome.report) return Refuse(outcome.failure);
  int status = Deliver(
      command.json ? JsonText(TrimJson(*outcome.report)) : TrimText(*outcome.report, utf8), "");
  if (!command.svg_path.empty())
    status = std::max(status, Deliver(TrimSvg(*outcome.report), command.svg_path));
  if (!command.deck_path.empty())
    status = std::max(status, Deliver(CutDeck(*outcome.report), command.deck_path));
  return status;
}

}  // namespace

TrimOutcome TrimWithNec2c(const CheckCommand& command, const Measurement& measurement) {
  const std::string program = Nec2cProgram(command.request.options.nec2c);
  TrimRequest request{command.request, command.built, !command.svg_path.empty()};
  TrimOutcome outcome;
  {
    // The runner's temporary folder goes with it, before the program ends.
    Nec2cProcess runner(program, request.check.options.time_limit_s);
    Result<int> runs = SlotCount();
    if (!runs) {
      outcome.failure = {runs.error(), 1};
      return outcome;
    }
    JobSlots slots(*runs);
    outcome = RunTrim(request, measurement, runner, slots);
  }
  if (!outcome.report) NameMissingProgram(outcome.failure, program);
  return outcome;
}

int RunTrimFileCommand(const CheckCommand& command) {
  std::optional<Measurement> measurement = ReadMeasurementArgument(command);
  if (!measurement) return kUsageRefusal;
  return RunTrimCommand(command, *measurement);
}

int RunTrimCommand(const CheckCommand& command, const Measurement& measurement) {
  // A signal caught while standard output is full ends the writing too.
  try {
    return TrimMeasurement(command, measurement);
  } catch (const SignalEnd& end) {
    return 128 + end.signal;
  }
}

}  // namespace vortelan
