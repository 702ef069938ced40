#include "cli/trim_nanovna.hpp"

#include <unistd.h>

#include <optional>

#include "check/engine/run_check.hpp"
#include "cli/measure_arguments.hpp"
#include "cli/measure_command.hpp"
#include "cli/nanovna_watch.hpp"
#include "cli/trim_command.hpp"
#include "measure/measurement_summary.hpp"
#include "measure/sweep_measurement.hpp"
#include "numeric/fatal.hpp"
#include "numeric/plain_number.hpp"
#include "rf/impedance.hpp"
#include "sys/full_write.hpp"
#include "sys/signals.hpp"
#include "trim/trim_text.hpp"

namespace vortelan {

namespace {

void Complain(const std::string& message) {
  WriteFully(STDERR_FILENO, "vortelan: " + message + "\n");
}

std::optional<std::string> DeviceOf(const CheckCommand& command) {
  if (command.nanovna_path.empty()) return std::nullopt;
  return command.nanovna_path;
}

}  // namespace

WatchFigures FiguresOfTrim(const DeviceSweep& sweep, const Measurement& measurement,
                           const CheckCommand& command, const TrimOutcome& trim) {
  WatchFigures figures;
  figures.version = sweep.version;
  figures.freq_mhz = FrequencyMhz(command.request.freq);
  const double z0 = command.request.options.z0_ohm;
  MeasurementSummary summary = Summarise(measurement, z0, figures.freq_mhz);
  figures.low_mhz = summary.low_mhz;
  figures.high_mhz = summary.high_mhz;
  figures.resonance_mhz = summary.resonance_mhz;
  figures.swr_at_resonance = summary.swr;
  for (const MeasuredPoint& point : measurement.points) {
    figures.swr.push_back(rf::Swr(point.z_ohm, z0));
  }
  if (trim.report && !trim.report->cut_list.empty()) {
    const CutPart& part = trim.report->cut_list.front();
    figures.cut = std::string(part.name) + ": " +
                  CutAdvice(command.request.design, part.name, part.new_m - part.built_m);
    if (!trim.report->warnings.empty()) figures.note = trim.report->warnings.front();
  } else if (!summary.resonance_mhz) {
    figures.note = summary.miss;
  } else {
    figures.note = trim.failure.message;
  }
  return figures;
}

int RunTrimFromNanoVna(const CheckCommand& command) {
  SweepRequest request;
  request.points = kTrimSweepPoints;
  if (std::string error =
          DesignSweep(FrequencyMhz(command.request.freq), request.start_hz, request.stop_hz);
      !error.empty()) {
    Complain(error);
    return kUsageRefusal;
  }
  if (command.watch) {
    std::string trimmed_for;
    TrimOutcome last_trim;
    return RunNanoVnaWatch(DeviceOf(command), request, [&](const DeviceSweep& sweep) {
      SweepAsMeasurement measured = MeasurementOfSweep(sweep, "the NanoVNA's sweep");
      if (!measured.error.empty()) {
        // An open circuit (the cable off the antenna, say): nothing to trim until it is back.
        WatchFigures figures;
        figures.version = sweep.version;
        figures.freq_mhz = FrequencyMhz(command.request.freq);
        figures.low_mhz = request.start_hz / 1e6;
        figures.high_mhz = request.stop_hz / 1e6;
        figures.note = measured.error;
        return figures;
      }
      // The model runs again only when the resonance that the panel shows has moved:
      // between the ham's cuts the sweeps cost nothing but themselves.
      std::optional<double> resonance =
          Summarise(measured.measurement, command.request.options.z0_ohm,
                    FrequencyMhz(command.request.freq))
              .resonance_mhz;
      std::string key = resonance ? FixedDigits(*resonance, 4) : "none";
      if (key != trimmed_for) {
        last_trim = TrimWithNec2c(command, measured.measurement);
        if (int sig = PendingSignal()) throw SignalEnd{sig};
        trimmed_for = key;
      }
      const TrimOutcome& trim = last_trim;
      // A sweep that misses the resonance is a state to watch; any other failure (no
      // nec2c, a model that fails) ends the watch with its message.
      if (!trim.report && trim.failure.status != kUsageRefusal)
        throw WatchEnd{trim.failure.message};
      return FiguresOfTrim(sweep, measured.measurement, command, trim);
    });
  }
  DeviceSweep sweep;
  if (int status = SweepFromNanoVna(DeviceOf(command), request, sweep)) return status;
  SweepAsMeasurement measured = MeasurementOfSweep(sweep, "the NanoVNA's sweep");
  if (!measured.error.empty()) {
    Complain(measured.error);
    return 1;
  }
  return RunTrimCommand(command, measured.measurement);
}

}  // namespace vortelan
