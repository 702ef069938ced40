#include "cli/measure_arguments.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "check/model/antenna_lengths.hpp"
#include "check/model/design_names.hpp"
#include "cli/check_option_values.hpp"
#include "cli/command_line.hpp"
#include "numeric/number_read.hpp"
#include "numeric/plain_number.hpp"
#include "numeric/printable_text.hpp"

namespace vortelan {

namespace {

// A frequency in MHz as a typed one reads, in whole hertz; nullopt when it is none.
std::optional<double> Megahertz(std::string_view text) {
  NumberReading reading = ReadNumber(text);
  if (reading.status != ReadStatus::kOk) return std::nullopt;
  return static_cast<double>(reading.value);
}

std::uint32_t Hertz(double mhz) { return static_cast<std::uint32_t>(std::lround(mhz * 1e6)); }

bool InSweepRange(double mhz) {
  return mhz * 1e6 >= kLowestSweepHz && mhz * 1e6 <= kHighestSweepHz;
}

std::string Refused(std::string_view option, std::string_view value, std::string_view what) {
  return std::string(option) + ": '" + Printable(value) + "' is not " + std::string(what);
}

}  // namespace

const std::string& MeasureUsage() {
  static const std::string usage =
      "Usage: vortelan measure DESIGN FREQ [--points N] [--device PATH] [--csv] -o FILE\n"
      "       vortelan measure --from F1 --to F2 [--points N] [--device PATH] [--csv] -o FILE\n"
      "Sweep the antenna's S11 with a NanoVNA (the original and its -H, -H4 and community\n"
      "firmware, over USB) and write it as Touchstone (# Hz S RI R 50), with a comment\n"
      "naming the firmware and the time, or with --csv as frequency, R and X.\n"
      "\n"
      "The sweep uses the analyser's own calibration: calibrate it (open, short, load)\n"
      "at the end of the cable that feeds the antenna, over the band, as its manual says.\n"
      "\n"
      "DESIGN is dipole, yagi, vee, loop, vertical, quad or delta and FREQ in MHz: the\n"
      "sweep runs from 10 % below FREQ to 10 % above. Or --from and --to in MHz (0.05 to\n"
      "2700).\n"
      "\n"
      "  --points N     points of the sweep, 21 to 10001 (default 101); more than the\n"
      "                 analyser scans at once are taken in parts and joined\n"
      "  --device PATH  the analyser's serial port (default $VORTELAN_NANOVNA, else the\n"
      "                 one USB serial port 0483:5740)\n"
      "  --csv          write CSV: freq_hz,r_ohm,x_ohm\n"
      "  -o FILE        the file to write (replaced whole once the sweep is complete)\n"
      "\n"
      "The serial port needs the 'dialout' group. Firmware commands used: version, scan\n"
      "and resume.\n";
  return usage;
}

std::string DesignSweep(double freq_mhz, std::uint32_t& start_hz, std::uint32_t& stop_hz) {
  const double low = freq_mhz * (1 - kDesignSweepSpan);
  const double high = freq_mhz * (1 + kDesignSweepSpan);
  if (!InSweepRange(low) || !InSweepRange(high)) {
    return "the sweep of " + TrimmedDigits(freq_mhz, 6) +
           " MHz (±10 %) is outside the analyser's 0.05 to 2700 MHz";
  }
  start_hz = Hertz(low);
  stop_hz = Hertz(high);
  return "";
}

MeasureArguments ParseMeasureArguments(std::span<const std::string_view> words) {
  MeasureArguments parsed;
  MeasureCommand& command = parsed.command;
  std::vector<std::string_view> operands;
  std::optional<double> from_mhz;
  std::optional<double> to_mhz;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (word == "--help" || word == "-h") {
      parsed.help = true;
      return parsed;
    }
    if (word == "--csv") {
      command.csv = true;
      continue;
    }
    bool takes_value = word == "--from" || word == "--to" || word == "--points" ||
                       word == "--device" || word == "-o";
    if (!takes_value) {
      if (word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') &&
          word[1] != '.') {
        parsed.error = "measure: unknown option '" + Printable(word) + "'";
        return parsed;
      }
      operands.push_back(word);
      continue;
    }
    if (i + 1 == words.size()) {
      parsed.error = std::string(word) + " needs a value";
      return parsed;
    }
    std::string_view value = words[++i];
    if (word == "--from" || word == "--to") {
      std::optional<double> mhz = Megahertz(value);
      if (!mhz || !InSweepRange(*mhz)) {
        parsed.error = Refused(word, value, "a frequency from 0.05 to 2700 MHz");
        return parsed;
      }
      (word == "--from" ? from_mhz : to_mhz) = mhz;
    } else if (word == "--points") {
      int points = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), points);
      if (error != std::errc() || end != value.data() + value.size() ||
          points < kFewestSweepPoints || points > kMostSweepPoints) {
        parsed.error = Refused(word, value, "a number of points from 21 to 10001");
        return parsed;
      }
      command.points = points;
    } else if (word == "--device") {
      command.device = std::string(value);
    } else {
      command.output_path = std::string(value);
    }
  }
  if (operands.empty() && !from_mhz && !to_mhz) {
    parsed.error = "measure needs a design and a frequency, or --from and --to";
  } else if (!operands.empty()) {
    if (from_mhz || to_mhz) {
      parsed.error = "measure takes a design and a frequency, or --from and --to, not both";
      return parsed;
    }
    if (operands.size() != 2) {
      parsed.error = operands.size() == 1 ? "measure needs a frequency after the design"
                                          : "unexpected argument '" + Printable(operands[2]) + "'";
      return parsed;
    }
    std::optional<Design> design = DesignFromName(AsciiLower(operands[0]));
    if (!design) {
      parsed.error = "unknown design '" + Printable(operands[0]) +
                     "' (dipole, yagi, vee, loop, vertical, quad or delta)";
      return parsed;
    }
    std::optional<double> mhz = Megahertz(operands[1]);
    if (!mhz) {
      parsed.error = "'" + Printable(operands[1]) + "' is not a frequency in MHz";
      return parsed;
    }
    parsed.error = DesignSweep(*mhz, command.start_hz, command.stop_hz);
    if (!parsed.error.empty()) return parsed;
    from_mhz = command.start_hz / 1e6;
    to_mhz = command.stop_hz / 1e6;
  } else if (!from_mhz || !to_mhz) {
    parsed.error = "measure needs both --from and --to";
  } else if (Hertz(*from_mhz) >= Hertz(*to_mhz)) {
    parsed.error = "--from must be below --to";
  }
  if (parsed.error.empty() && command.output_path.empty()) {
    parsed.error = "measure needs the file to write: -o FILE";
  }
  if (parsed.error.empty()) {
    command.start_hz = Hertz(*from_mhz);
    command.stop_hz = Hertz(*to_mhz);
  }
  return parsed;
}

}  // namespace vortelan
