#pragma once
// The words of `vortelan deck DESIGN FREQ [options]`, `vortelan check DESIGN FREQ
// [options]` and `vortelan check all FREQ [options]`: the design, the frequency read as a
// screen reads a typed one (or a band), and the options of the option table. Pure but
// for VORTELAN_REGION, read when --region is not given.

#include <span>
#include <string>
#include <string_view>

#include "cli/check_option_table.hpp"

namespace vortelan {

struct CheckArguments {
  CheckCommand command;
  bool help = false;  // --help: answer with CheckUsage()
  std::string error;  // a usage error, without "vortelan: "
};

// The words after the verb (`check`, whose first operand may be `all`).
CheckArguments ParseCheckArguments(CheckVerb verb, std::span<const std::string_view> words);

// The options read once every option is in (the region, a band, the insulation, which
// needs the wire): the refusal, or "".
std::string ResolveLateOptions(CheckCommand& command);

// The usage lines of the verbs, each indented to stand under "Usage: ", made from the
// option table: the program's help and the verbs' share them.
std::string CheckUsageLines();

// The help of the verbs, made from the option table.
const std::string& CheckUsage();

}  // namespace vortelan
