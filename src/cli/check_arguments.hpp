#pragma once
// The words of `vortelan deck DESIGN FREQ [options]`, `vortelan check DESIGN FREQ
// [options]` and `vortelan check all FREQ [options]`: the design, the frequency read as a
// screen reads a typed one (or a band), and the options of the option table. Pure but
// for VORTELAN_REGION, read when --region is not given.

#include <span>
#include <string>
#include <string_view>

#include "cli/check_option_table.hpp"
#include "cli/requests.hpp"
#include "numeric/result.hpp"

namespace vortelan {

// The words after the verb (`check`, whose first operand may be `all`), or the usage
// error they make.
Result<CheckWords> ParseCheckArguments(CheckVerb verb, std::span<const std::string_view> words);

// The options read once every option is in (the region, a band, the insulation, which
// needs the wire): the refusal, or "".
std::string ResolveLateOptions(CheckWords& command);

// The request that the words of `verb` make: its help, its usage error, or the verb's
// own request.
cli::Request ReadCheckVerb(CheckVerb verb, std::span<const std::string_view> words);

// The usage lines of a verb (check: and check all; trim: and its live sweep), each
// indented to stand under "Usage: ", made from the option table: the program's help and
// the verbs' share them.
std::string CheckUsageLines(CheckVerb verb);

// The help of the verbs, made from the option table.
const std::string& CheckUsage();

}  // namespace vortelan
