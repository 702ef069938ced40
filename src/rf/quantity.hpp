#pragma once
// The numbers in the RF options' values ("20m", "65ft", "0.8mm", "1.2db100ft@10mhz"):
// decimal digits read without the locale, the units folded in ASCII.

#include <optional>
#include <string>
#include <string_view>

#include "numeric/result.hpp"

namespace vortelan::rf {

inline constexpr double kMetresPerFoot = 0.3048;  // exact, by the 1959 agreement

// A finite decimal number: digits, an optional point and exponent; no sign, no "inf".
std::optional<double> Decimal(std::string_view text);

// `text` less `suffix` when it ends with it (already lowered), else nothing.
std::optional<std::string_view> WithoutSuffix(std::string_view text, std::string_view suffix);

// A length above 0 in metres: "20", "20m", "65ft".
std::optional<double> LengthMetres(std::string_view text);

}  // namespace vortelan::rf
