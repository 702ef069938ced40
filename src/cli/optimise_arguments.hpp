#pragma once
// The words of `vortelan optimise DESIGN FREQ|BAND [options]`: the beam, the band, the
// goal and its limits, and the check's options, each read and checked. A dipole, vee,
// loop or vertical has one length to find, the one the check's trim finds: its words
// are then a check's. Pure.

#include <span>
#include <string>
#include <string_view>

#include "cli/requests.hpp"

namespace vortelan {

// The words after `optimise`.
cli::Request ReadOptimise(std::span<const std::string_view> words);

const std::string& OptimiseUsage();

}  // namespace vortelan
