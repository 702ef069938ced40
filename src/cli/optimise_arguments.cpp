#include "cli/optimise_arguments.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "check/engine/run_check.hpp"
#include "check/model/antenna_lengths.hpp"
#include "check/model/design_names.hpp"
#include "cli/check_arguments.hpp"
#include "cli/check_option_table.hpp"
#include "cli/check_option_values.hpp"
#include "cli/command_line.hpp"
#include "cli/option_words.hpp"
#include "numeric/number_read.hpp"
#include "numeric/printable_text.hpp"
#include "rf/bands.hpp"

namespace vortelan {

namespace {

constexpr std::string_view kOptimiseUsage =
    "Usage: vortelan optimise DESIGN FREQ|BAND [OPTION]...\n"
    "Search the lengths and spacings of a beam (yagi, quad or delta) for a goal across a\n"
    "band with nec2c, starting from the design its screen computes, and report the cut\n"
    "list, the figures before and after, and how much each length matters.\n"
    "\n"
    "A dipole, vee, loop or vertical has one length to find, the one that resonates at\n"
    "FREQ: for them optimise is the check (vortelan check --help), whose trim finds it and\n"
    "whose matching line says how to feed it; the beams' own options are refused.\n"
    "\n"
    "BAND is an amateur band (160m, 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m)\n"
    "of an ITU region; or FREQ in MHz, read as a typed frequency, alone or with --from\n"
    "and --to.\n"
    "\n"
    "  --goal G          gain (the worst-case forward gain, default), fb (front-to-back),\n"
    "                    swr, or a weighted mix such as gain,fb=0.5\n"
    "  --swr-max S       the highest SWR allowed across the band (default 2)\n"
    "  --fb-min DB       the least front-to-back allowed across the band (default none)\n"
    "  --boom-max L      the longest boom: metres, feet with 'ft', or wavelengths at the\n"
    "                    band's centre with 'wl' (0.3wl); default 15 % over the screen's\n"
    "  --from F --to F   the band's edges in MHz\n"
    "  --region R        the ITU region of BAND: 1, 2 or 3 (default $VORTELAN_REGION,\n"
    "                    then 2)\n"
    "  --seed N          the search's seed (default 1): the same seed, the same answer\n"
    "  --budget N        the most evaluations of the search (default 2400)\n"
    "  --json            the report as one JSON object\n"
    "  --svg FILE        SWR, gain and F/B across the band before and after, and the\n"
    "                    patterns after, as SVG\n"
    "  --deck FILE       the optimised antenna's NEC2 deck, swept across the band\n"
    "  and the check's options: --height, --ground, --wire, --insulation, --z0,\n"
    "  --feedline (the SWR is then the rig's), --spacing (the yagi's and the delta's\n"
    "  starting spacing), --nec2c, --time-limit (vortelan check --help)\n";

std::optional<double> Number(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::uint64_t> Whole(std::string_view text, std::uint64_t most) {
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > most)
    return std::nullopt;
  return value;
}

std::string Refusal(std::string_view name, std::string_view value, std::string_view what) {
  return std::string(name) + ": '" + Printable(value) + "' is not " + std::string(what);
}

// Metres, feet with 'ft' (as --height reads them), or wavelengths with 'wl'.
std::optional<BoomLimit> BoomOf(std::string_view text) {
  if (text.size() > 2 && (text.ends_with("wl") || text.ends_with("WL"))) {
    std::optional<double> value = Number(text.substr(0, text.size() - 2));
    if (!value || !(*value > 0)) return std::nullopt;
    return BoomLimit{*value, true};
  }
  std::optional<double> metres = LengthMetres(text);
  if (!metres) return std::nullopt;
  return BoomLimit{*metres, false};
}

// The optimiser's own options and their values; the refusal, or "".
// The band's edges, when given.
struct BandWords {
  std::optional<double> from, to;
};

std::string ApplyOwnOption(std::string_view name, std::string_view value, OptimiseCommand& command,
                           BandWords& band) {
  OptimiseRequest& request = command.request;
  if (name == "--goal") {
    GoalParse goal = ParseGoal(value);
    if (!goal.goal) return goal.error;
    request.goal = *goal.goal;
  } else if (name == "--swr-max") {
    std::optional<double> swr = Number(value);
    if (!swr || !(*swr > 1)) return Refusal(name, value, "an SWR above 1");
    request.limits.swr_max = *swr;
  } else if (name == "--fb-min") {
    std::optional<double> db = Number(value);
    if (!db || std::abs(*db) > 100) return Refusal(name, value, "a front-to-back in dB");
    request.limits.fb_min = *db;
  } else if (name == "--boom-max") {
    std::optional<BoomLimit> boom = BoomOf(value);
    if (!boom)
      return Refusal(name, value,
                     "a length above 0 (metres, feet with 'ft', wavelengths with 'wl')");
    request.boom_max = *boom;
  } else if (name == "--from" || name == "--to") {
    std::optional<double> mhz = Number(value);
    if (!mhz || !(*mhz > 0)) return Refusal(name, value, "a frequency above 0 in MHz");
    (name == "--from" ? band.from : band.to) = *mhz;

  } else if (name == "--seed") {
    std::optional<std::uint64_t> seed = Whole(value, std::numeric_limits<std::uint64_t>::max());
    if (!seed) return Refusal(name, value, "a whole number from 0");
    request.seed = *seed;
  } else if (name == "--budget") {
    std::optional<std::uint64_t> budget = Whole(value, 1000000);
    if (!budget || *budget < 1)
      return Refusal(name, value, "a number of evaluations from 1 to 1000000");
    request.budget = static_cast<int>(*budget);
  } else if (name == "--svg" || name == "--deck") {
    if (value.empty()) return "option '" + std::string(name) + "' needs a file name";
    (name == "--svg" ? command.svg_path : command.deck_path) = value;
  } else {
    return "unknown option '" + Printable(name) + "'";
  }
  return "";
}

constexpr std::string_view kOwnOptions[] = {"--goal", "--swr-max", "--fb-min", "--boom-max",
                                            "--from", "--to",      "--seed",   "--budget",
                                            "--svg",  "--deck"};

bool IsOwnOption(std::string_view name) {
  for (std::string_view own : kOwnOptions)
    if (own == name) return true;
  return false;
}

// The check's options of the antenna and the runs (not its output files and forms).
const CheckOptionRow* SharedCheckOption(std::string_view name) {
  const CheckOptionRow* row = FindCheckOption(name);
  // The band is the operand.
  if (!row || row->in_usage_line || row->argument.empty() || row->name == "--band" ||
      !(row->verbs & VerbBit(CheckVerb::kCheck)))
    return nullptr;
  return row;
}

// The words of a design that is not a beam, read as the check reads them, once none of
// the beams' own options is among them (the check has --json and --svg too).
OptimiseArguments AsTheCheck(std::span<const std::string_view> words,
                             const std::vector<OptionWord>& options, Design design,
                             const std::string& name) {
  OptimiseArguments parsed;
  for (const OptionWord& option : options) {
    if (option.name == "--json" || option.name == "--svg" || !IsOwnOption(option.name)) continue;
    const std::string title(DesignTitle(design));
    parsed.error = option.name == "--deck"
                       ? "--deck: the trimmed " + title + "'s deck is vortelan deck " + name +
                             " FREQ --trimmed"
                       : std::string(option.name) + " is for the beams (yagi, quad, delta); the " +
                             title + " has only its length to find, which the check trims";
    return parsed;
  }
  CheckArguments check = ParseCheckArguments(CheckVerb::kCheck, words);
  parsed.error = check.error;
  parsed.check_instead = check.command;
  return parsed;
}

}  // namespace

std::string_view OptimiseUsage() { return kOptimiseUsage; }

OptimiseArguments ParseOptimiseArguments(std::span<const std::string_view> words) {
  OptimiseArguments parsed;
  OptimiseCommand& command = parsed.command;
  std::vector<const CheckOptionRow*> given;
  CheckCommand check_options;  // the check's options, read by the check's own table
  check_options.verb = CheckVerb::kCheck;
  BandWords band_words;
  const CommandWords split = SplitOptionWords(words, [](std::string_view name) {
    if (name == "--json") return OptionKind::kFlag;
    return IsOwnOption(name) || SharedCheckOption(name) ? OptionKind::kValued
                                                        : OptionKind::kUnknown;
  });
  parsed.help = split.help;
  parsed.error = split.error;
  if (parsed.help || !parsed.error.empty()) return parsed;
  const std::vector<std::string_view>& operands = split.operands;
  for (const OptionWord& option : split.options) {
    if (option.name == "--json") {
      command.json = true;
      continue;
    }
    const bool own = IsOwnOption(option.name);
    const CheckOptionRow* row = own ? nullptr : SharedCheckOption(option.name);
    parsed.error = own ? ApplyOwnOption(option.name, option.value, command, band_words)
                       : row->apply(row->name, option.value, check_options);
    if (!parsed.error.empty()) return parsed;
    if (row) given.push_back(row);
  }
  if (operands.size() < 2) {
    parsed.error = "optimise needs a design and a band or frequency: vortelan optimise DESIGN BAND";
    return parsed;
  }
  if (operands.size() > 2) {
    parsed.error = "unexpected argument '" + Printable(operands[2]) + "'";
    return parsed;
  }
  const std::string lower = AsciiLower(operands[0]);
  std::optional<Design> design = DesignFromName(lower);
  if (!design) {
    parsed.error =
        "unknown design '" + Printable(operands[0]) +
        "' (yagi, quad or delta; or dipole, vee, loop or vertical, which the check trims)";
    return parsed;
  }
  if (!IsBeam(*design)) return AsTheCheck(words, split.options, *design, lower);
  CheckRequest& check = command.request.check;
  check.design = *design;
  parsed.error = ResolveLateOptions(check_options);
  if (!parsed.error.empty()) return parsed;
  check.options = check_options.request.options;
  for (const CheckOptionRow* row : given) {
    if (row->designs != 0 && !(row->designs & DesignBit(*design))) {
      parsed.error = std::string(row->name) + " is for " + std::string(row->designs_text) + " only";
      return parsed;
    }
  }
  const std::optional<double>& from = band_words.from;
  const std::optional<double>& to = band_words.to;
  if (from.has_value() != to.has_value()) {
    parsed.error = "--from and --to go together";
    return parsed;
  }
  if (from && !(*from < *to)) {
    parsed.error = "--from must be below --to";
    return parsed;
  }
  if (std::optional<rf::Band> band = rf::FindBand(operands[1], check_options.region)) {
    if (from) {
      parsed.error = "a band or --from and --to, not both";
      return parsed;
    }
    command.request.band = {band->low_mhz, band->high_mhz};
    check.freq = static_cast<Single>(rf::CentreMhz(*band));
  } else {
    NumberReading reading = ReadNumber(operands[1]);
    if (reading.status != ReadStatus::kOk || !ScreenAcceptsFrequency(*design, reading.value)) {
      parsed.error = "'" + Printable(operands[1]) +
                     "' is neither an amateur band (20m, ...) nor a frequency the " +
                     std::string(DesignTitle(*design)) + "'s screen takes";
      return parsed;
    }
    check.freq = reading.value;
    const double mhz = FrequencyMhz(reading.value);
    command.request.band = from ? BandEdges{*from, *to} : BandEdges{mhz, mhz};
  }
  return parsed;
}

}  // namespace vortelan
