#include "cli/command_line.hpp"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/version.hpp"
#include "numeric/printable_text.hpp"

namespace vortelan {

namespace {

// The simulator verbs' usage lines come from their option table, between these.
constexpr std::string_view kUsageTop = "Usage: vortelan [--help | --version]\n";
constexpr std::string_view kUsage =
    "       vortelan measure DESIGN FREQ [OPTION]... -o FILE\n"
    "       vortelan optimise DESIGN FREQ|BAND [OPTION]...\n"
    "Compute the dimensions of amateur-radio wire antennas: half-wave dipole,\n"
    "three-element Yagi, inverted vee, full-wave loop, vertical, two-element quad\n"
    "and delta loop, in feet and inches, on a full-screen 80x25 terminal.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the name and version and exit\n"
    "\n"
    "Without arguments the program runs full screen. With standard output\n"
    "redirected it reads keys from standard input, one byte a key, and writes\n"
    "each screen as a plain-text frame. VORTELAN_LPT1 names the printer for the\n"
    "quad's hard copy (default /dev/lp0).\n"
    "\n"
    "deck writes a design's NEC2 card deck; check runs nec2c on it and reports how\n"
    "far off resonance the lengths are, with the lengths trimmed to resonate at FREQ;\n"
    "check all compares every design at FREQ in one table (vortelan check --help for\n"
    "the options); measure sweeps the antenna with a NanoVNA (vortelan measure\n"
    "--help); optimise searches a beam's lengths for a goal across a band\n"
    "(vortelan optimise --help); trim reads an analyser's measurement of the antenna\n"
    "as built, from a file or live from the NanoVNA, and says how much wire to cut\n"
    "(vortelan check --help). See vortelan(1).\n";

// One line naming the fault and where to read more, as GNU programs do: the whole
// usage would push the fault itself off a small terminal.
CommandLine UsageError(const std::string& message) {
  CommandLine result;
  result.action = Action::kAnswer;
  result.status = kUsageErrorStatus;
  result.err = "vortelan: " + message + "\nTry 'vortelan --help' for more information.\n";
  return result;
}

CommandLine Answer(std::string out) {
  CommandLine result;
  result.action = Action::kAnswer;
  result.out = std::move(out);
  return result;
}

bool IsOption(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

// The words after the options: none runs the program, else the first is a subcommand.
CommandLine ParseOperands(std::span<const std::string_view> operands) {
  if (operands.empty()) return CommandLine{};
  if (operands[0] == "deck" || operands[0] == "check" || operands[0] == "trim") {
    CheckArguments arguments = ParseCheckArguments(operands[0] == "deck"   ? CheckVerb::kDeck
                                                   : operands[0] == "trim" ? CheckVerb::kTrim
                                                                           : CheckVerb::kCheck,
                                                   operands.subspan(1));
    if (arguments.help) return Answer(std::string(CheckUsage()));
    if (!arguments.error.empty()) return UsageError(arguments.error);
    CommandLine result;
    result.action = Action::kCheck;
    result.check = arguments.command;
    return result;
  }
  if (operands[0] == "measure") {
    MeasureArguments arguments = ParseMeasureArguments(operands.subspan(1));
    if (arguments.help) return Answer(MeasureUsage());
    if (!arguments.error.empty()) return UsageError(arguments.error);
    CommandLine result;
    result.action = Action::kMeasure;
    result.measure = arguments.command;
    return result;
  }
  if (operands[0] == "optimise" || operands[0] == "optimize") {
    OptimiseArguments arguments = ParseOptimiseArguments(operands.subspan(1));
    if (arguments.help) return Answer(std::string(OptimiseUsage()));
    if (!arguments.error.empty()) return UsageError(arguments.error);
    CommandLine result;
    if (arguments.check_instead) {
      result.action = Action::kCheck;
      result.check = *arguments.check_instead;
    } else {
      result.action = Action::kOptimise;
      result.optimise = arguments.command;
    }
    return result;
  }
  return UsageError("unexpected argument '" + Printable(operands[0]) + "'");
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string_view> words(argv + std::min(argc, 1), argv + argc);
  std::span<const std::string_view> rest(words);
  while (!rest.empty() && IsOption(rest.front())) {
    std::string_view option = rest.front();
    rest = rest.subspan(1);
    if (option == "--") break;
    bool help = option == "--help" || option == "-h";
    if (!help && option != "--version") {
      return UsageError("unknown option '" + Printable(option) + "'");
    }
    // An answer stands alone: a word beside it would be silently dropped.
    if (!rest.empty()) return UsageError("unexpected argument '" + Printable(rest.front()) + "'");
    return Answer(help ? std::string(kUsageTop) + CheckUsageLines() + std::string(kUsage)
                       : std::string("vortelan ") + kVersion + "\n");
  }
  return ParseOperands(rest);
}

}  // namespace vortelan
