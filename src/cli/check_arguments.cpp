#include "cli/check_arguments.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "check/model/antenna_lengths.hpp"
#include "check/model/design_names.hpp"
#include "cli/command_line.hpp"
#include "numeric/number_read.hpp"

namespace vortelan {

namespace {

constexpr std::string_view kCheckUsage =
    "Usage: vortelan deck DESIGN FREQ [OPTION]... [-o FILE]\n"
    "       vortelan check DESIGN FREQ [OPTION]... [--json]\n"
    "       vortelan check all FREQ [OPTION]... [--json]\n"
    "Write the NEC2 card deck of a design as its screen computes it (deck), or run\n"
    "nec2c on it and report the resonance, SWR, 2:1 bandwidth, the beams' gain and\n"
    "front-to-back, and the lengths trimmed to resonate at FREQ (check). check all\n"
    "checks every design (the loop as a square and as a triangle) with the same\n"
    "options at once and compares them in one table.\n"
    "\n"
    "DESIGN is dipole, yagi, vee, loop, vertical, quad or delta; FREQ is in MHz, read\n"
    "as a typed frequency (at least 1; the quad: above 0). Lengths are in metres, or\n"
    "in feet with an 'ft' suffix (10, 10m, 32.8ft).\n"
    "\n"
    "  --height H         the feed point above ground (default 10 m); the vee: its\n"
    "                     apex (default: the legs slope at 45 degrees)\n"
    "  --ground G         free, perfect, poor, average (default) or good\n"
    "  --wire D           diameter in mm, or AWG as 12awg (default 12awg copper)\n"
    "  --z0 OHMS          the feed line's impedance for the SWR (default 50)\n"
    "  --spacing S        the yagi's and the delta's element spacing (default: the\n"
    "                     middle of the range its screen shows)\n"
    "  --radials N        the vertical's radials (default 4)\n"
    "  --shape S          the loop: square (default) or triangle\n"
    "  --nec2c PATH       the nec2c to run (default $VORTELAN_NEC2C, then nec2c)\n"
    "  --time-limit SECS  for each nec2c run (default 60)\n"
    "  --json             check: the report as one JSON object (check all: a list)\n"
    "  --svg FILE         check: the SWR curve, and the beams' patterns, as SVG\n"
    "                     (check all: every design's SWR curve on one chart)\n"
    "  --csv FILE         check: every sweep point as CSV (design, MHz, R, X, SWR)\n"
    "  -o FILE            deck: write the deck to FILE\n";

struct OptionUse {
  std::string_view name;
  Design designs[2];
  int count;
  std::string_view who;
};

constexpr OptionUse kDesignOptions[] = {
    {"--spacing", {Design::kYagi, Design::kDelta}, 2, "the yagi and the delta"},
    {"--radials", {Design::kVertical, Design::kVertical}, 1, "the vertical"},
    {"--shape", {Design::kLoop, Design::kLoop}, 1, "the loop"},
};

constexpr std::string_view kSharedOptions[] = {"--height", "--ground",  "--wire",
                                               "--z0",     "--spacing", "--radials",
                                               "--shape",  "--nec2c",   "--time-limit"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A number by the rules of a typed value, finite and above 0.
std::optional<double> PositiveNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  NumberReading reading = ReadNumber(text);
  if (reading.status != ReadStatus::kOk || !(reading.value > 0) || std::isinf(reading.value))
    return std::nullopt;
  return Widen<double>(reading.value);
}

// Metres, or feet with "ft": 10, 10m, 32.8ft.
std::optional<double> LengthMetres(std::string_view value) {
  std::string text = Lower(value);
  double unit = 1;
  if (EndsWith(text, "ft")) {
    text.resize(text.size() - 2);
    unit = kMetresPerFoot;
  } else if (EndsWith(text, "m")) {
    text.resize(text.size() - 1);
  }
  std::optional<double> number = PositiveNumber(text);
  if (!number) return std::nullopt;
  return *number * unit;
}

// The AWG diameter: 0.127 mm x 92^((36 - n) / 39); "00" is 2/0, "0000" is 4/0.
std::optional<double> AwgMillimetres(std::string_view gauge) {
  int n = 0;
  if (!gauge.empty() && gauge.find_first_not_of('0') == std::string_view::npos) {
    n = 1 - static_cast<int>(gauge.size());
    if (n < -3) return std::nullopt;
  } else {
    NumberReading reading = ReadNumber(gauge);
    if (gauge.empty() || reading.status != ReadStatus::kOk ||
        reading.value != std::floor(reading.value) || reading.value < 1 || reading.value > 40)
      return std::nullopt;
    n = static_cast<int>(reading.value);
  }
  return 0.127 * std::pow(92.0, (36.0 - n) / 39.0);
}

std::string Refusal(std::string_view name, std::string_view value, std::string_view what) {
  return std::string(name) + ": '" + Printable(value) + "' is not " + std::string(what);
}

std::string FrequencyRefusal(Design design, std::string_view text) {
  NumberReading reading = ReadNumber(text);
  if (reading.status == ReadStatus::kOverflow)
    return "frequency '" + Printable(text) + "': Overflow";
  if (reading.status == ReadStatus::kTypeMismatch)
    return "frequency '" + Printable(text) + "': Type mismatch";
  if (reading.status != ReadStatus::kOk)
    return "'" + Printable(text) + "' is not a frequency in MHz";
  if (!ScreenAcceptsFrequency(design, reading.value)) {
    return "the " + std::string(DesignTitle(design)) +
           (design == Design::kQuad ? " needs a frequency above 0 MHz"
                                    : " needs a frequency of at least 1 MHz") +
           ", not " + Printable(text);
  }
  return "";
}

// A word that starts like an option but reads as a number ("-5") is a frequency.
bool IsOptionWord(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  return !(std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

// `check all FREQ`: a frequency that every design's screen takes; no --shape, since the loop
// is a row in each shape; the other design options reach the designs that use them.
CheckArguments CheckAll(CheckArguments& parsed, std::span<const std::string_view> operands,
                        std::span<const std::string> given) {
  parsed.command.verb = CheckVerb::kCheckAll;
  if (operands.size() < 2) {
    parsed.error = "check all needs a frequency: vortelan check all FREQ";
    return parsed;
  }
  if (operands.size() > 2) {
    parsed.error = "unexpected argument '" + Printable(operands[2]) + "'";
    return parsed;
  }
  if (std::find(given.begin(), given.end(), "--shape") != given.end()) {
    parsed.error = "--shape is for a single loop: check all has a row for each shape";
    return parsed;
  }
  // The quad alone takes frequencies under 1 MHz; the other six screens refuse them.
  parsed.error = FrequencyRefusal(Design::kDipole, operands[1]);
  if (parsed.error.starts_with("the half-wave dipole needs")) {
    parsed.error = "check all needs a frequency of at least 1 MHz, not " + Printable(operands[1]);
  }
  if (parsed.error.empty()) parsed.command.request.freq = ReadNumber(operands[1]).value;
  return parsed;
}

}  // namespace

bool IsCheckOption(std::string_view name) {
  return std::find(std::begin(kSharedOptions), std::end(kSharedOptions), name) !=
         std::end(kSharedOptions);
}

std::string ApplyCheckOption(std::string_view name, std::string_view value, CheckOptions& options) {
  if (name == "--height" || name == "--spacing") {
    std::optional<double> metres = LengthMetres(value);
    if (!metres) return Refusal(name, value, "a length above 0 (metres, or feet with 'ft')");
    (name == "--height" ? options.height_m : options.spacing_m) = *metres;
  } else if (name == "--ground") {
    std::optional<Ground> ground = GroundFromName(Lower(value));
    if (!ground) return Refusal(name, value, "free, perfect, poor, average or good");
    options.ground = *ground;
  } else if (name == "--wire") {
    std::string text = Lower(value);
    if (EndsWith(text, "awg")) {
      std::string gauge = text.substr(0, text.size() - 3);
      std::optional<double> mm = AwgMillimetres(gauge);
      if (!mm) return Refusal(name, value, "a wire gauge from 0000awg to 40awg");
      options.wire_mm = *mm;
      options.wire_name = gauge + " AWG";
    } else {
      if (EndsWith(text, "mm")) text.resize(text.size() - 2);
      std::optional<double> mm = PositiveNumber(text);
      if (!mm) return Refusal(name, value, "a diameter above 0 in mm, or a gauge such as 12awg");
      options.wire_mm = *mm;
      options.wire_name.clear();
    }
  } else if (name == "--z0") {
    std::optional<double> ohms = PositiveNumber(value);
    if (!ohms) return Refusal(name, value, "an impedance above 0 in ohms");
    options.z0_ohm = *ohms;
  } else if (name == "--radials") {
    std::optional<double> count = PositiveNumber(value);
    if (!count || *count != std::floor(*count) || *count > 64)
      return Refusal(name, value, "a number of radials from 1 to 64");
    options.radials = static_cast<int>(*count);
  } else if (name == "--shape") {
    std::string shape = Lower(value);
    if (shape != "square" && shape != "triangle") return Refusal(name, value, "square or triangle");
    options.shape = shape == "square" ? LoopShape::kSquare : LoopShape::kTriangle;
  } else if (name == "--nec2c") {
    if (value.empty()) return Refusal(name, value, "a program");
    options.nec2c = value;
  } else if (name == "--time-limit") {
    std::optional<double> seconds = PositiveNumber(value);
    if (!seconds) return Refusal(name, value, "a time above 0 in seconds");
    options.time_limit_s = *seconds;
  } else {
    return "unknown option '" + Printable(name) + "'";
  }
  return "";
}

std::string RefuseUnusedOptions(Design design, std::span<const std::string> given) {
  for (const OptionUse& use : kDesignOptions) {
    if (std::find(given.begin(), given.end(), use.name) == given.end()) continue;
    if (std::find(use.designs, use.designs + use.count, design) == use.designs + use.count)
      return std::string(use.name) + " is for " + std::string(use.who) + " only";
  }
  return "";
}

std::string_view CheckUsage() { return kCheckUsage; }

CheckArguments ParseCheckArguments(CheckVerb verb, std::span<const std::string_view> words) {
  CheckArguments parsed;
  CheckCommand& command = parsed.command;
  command.verb = verb;
  std::vector<std::string_view> operands;
  std::vector<std::string> given;
  bool options_end = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string_view word = words[i];
    if (options_end || !IsOptionWord(word)) {
      operands.push_back(word);
      continue;
    }
    if (word == "--") {
      options_end = true;
      continue;
    }
    if (word == "--help" || word == "-h") {
      parsed.help = true;
      return parsed;
    }
    std::string_view name = word;
    std::optional<std::string_view> value;
    if (std::size_t equals = word.find('=');
        word.starts_with("--") && equals != std::string_view::npos) {
      name = word.substr(0, equals);
      value = word.substr(equals + 1);
    }
    if (verb == CheckVerb::kCheck && name == "--json" && !value) {
      command.json = true;
      continue;
    }
    const bool output = verb == CheckVerb::kDeck && (name == "-o" || name == "--output");
    const bool plot = verb == CheckVerb::kCheck && (name == "--svg" || name == "--csv");
    if (!output && !plot && !IsCheckOption(name)) {
      parsed.error = "unknown option '" + Printable(word) + "'";
      return parsed;
    }
    if (!value) {
      if (i + 1 == words.size()) {
        parsed.error = "option '" + Printable(name) + "' needs a value";
        return parsed;
      }
      value = words[++i];
    }
    if (output || plot) {
      if (value->empty()) {
        parsed.error = "option '" + Printable(name) + "' needs a file name";
        return parsed;
      }
      (output            ? command.output_path
       : name == "--svg" ? command.svg_path
                         : command.csv_path) = *value;
      continue;
    }
    parsed.error = ApplyCheckOption(name, *value, command.request.options);
    if (!parsed.error.empty()) return parsed;
    given.emplace_back(name);
  }
  if (verb == CheckVerb::kCheck && !operands.empty() && Lower(operands[0]) == "all") {
    return CheckAll(parsed, operands, given);
  }
  const std::string verb_name = verb == CheckVerb::kDeck ? "deck" : "check";
  if (operands.size() < 2) {
    parsed.error =
        verb_name + " needs a design and a frequency: vortelan " + verb_name + " DESIGN FREQ";
    return parsed;
  }
  if (operands.size() > 2) {
    parsed.error = "unexpected argument '" + Printable(operands[2]) + "'";
    return parsed;
  }
  std::optional<Design> design = DesignFromName(Lower(operands[0]));
  if (!design) {
    parsed.error = "unknown design '" + Printable(operands[0]) +
                   "' (dipole, yagi, vee, loop, vertical, quad or delta)";
    return parsed;
  }
  command.request.design = *design;
  parsed.error = FrequencyRefusal(*design, operands[1]);
  if (!parsed.error.empty()) return parsed;
  command.request.freq = ReadNumber(operands[1]).value;
  parsed.error = RefuseUnusedOptions(*design, given);
  return parsed;
}

}  // namespace vortelan
