#pragma once
// The words of `vortelan deck DESIGN FREQ [options]`, `vortelan check DESIGN FREQ
// [options]` and `vortelan check all FREQ [options]`: the design, the frequency read as a
// screen reads a typed one, and the options, each value read and checked for range. Pure.

#include <span>
#include <string>
#include <string_view>

#include "check/model/check_options.hpp"

namespace vortelan {

enum class CheckVerb {
  kDeck,
  kCheck,
  kCheckAll,  // `check all`: every design, the loop in both shapes
};

struct CheckCommand {
  CheckVerb verb = CheckVerb::kCheck;
  CheckRequest request;
  bool json = false;        // check --json
  std::string output_path;  // deck -o FILE; empty: standard output
  std::string svg_path;     // check --svg FILE: the plots; empty: none
  std::string csv_path;     // check --csv FILE: every sweep point; empty: none
};

struct CheckArguments {
  CheckCommand command;
  bool help = false;  // --help: answer with CheckUsage()
  std::string error;  // a usage error, without "vortelan: "
};

// The words after the verb (`check`, whose first operand may be `all`).
CheckArguments ParseCheckArguments(CheckVerb verb, std::span<const std::string_view> words);

// Whether `name` ("--height") is one of the options that every check shares: --height,
// --ground, --wire, --z0, --spacing, --radials, --shape, --nec2c, --time-limit.
bool IsCheckOption(std::string_view name);

// Reads the value of one of those options into `options`; the refusal, or "".
std::string ApplyCheckOption(std::string_view name, std::string_view value, CheckOptions& options);

// The options given that the design has no use for, as a refusal, or "". `given`
// holds the names of the options on the command line.
std::string RefuseUnusedOptions(Design design, std::span<const std::string> given);

// The help of the two verbs.
std::string_view CheckUsage();

}  // namespace vortelan
