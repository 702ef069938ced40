#pragma once
// The words of `vortelan optimise DESIGN FREQ|BAND [options]`: the beam, the band, the
// goal and its limits, and the check's options, each read and checked. Pure.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/check_arguments.hpp"
#include "optimise/run_optimise.hpp"

namespace vortelan {

struct OptimiseCommand {
  OptimiseRequest request;
  bool json = false;
  std::string svg_path;   // --svg FILE; empty: none
  std::string deck_path;  // --deck FILE; empty: none
};

struct OptimiseArguments {
  OptimiseCommand command;
  // A dipole, vee, loop or vertical has one length to find, the one the check's trim
  // finds: its words are then a check's.
  std::optional<CheckCommand> check_instead;
  bool help = false;
  std::string error;  // a usage error, without "vortelan: "
};

// The words after `optimise`.
OptimiseArguments ParseOptimiseArguments(std::span<const std::string_view> words);

std::string_view OptimiseUsage();

}  // namespace vortelan
