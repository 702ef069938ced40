#pragma once
// The command line: no arguments (or only "--") runs the program; --help and --version
// answer; the first word after the options names a verb of the verb table, whose own
// reader takes the words after it; anything else is a usage error. Pure but for
// VORTELAN_REGION, read when --region is not given.

#include <span>
#include <string>
#include <string_view>

#include "cli/requests.hpp"

namespace vortelan {

// One verb: its names, its lines in the program's usage, and the reader of the words
// after it, which answers the verb's --help from the verb's option rows.
struct VerbRow {
  std::string_view name;
  std::string_view other_name;  // "optimize"; empty: none
  std::string (*usage_lines)();
  cli::Request (*read)(std::span<const std::string_view> words);
};

std::span<const VerbRow> VerbTable();

cli::Request ReadCommandLine(int argc, const char* const* argv);

}  // namespace vortelan
