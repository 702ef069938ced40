#pragma once
// How the values of the check's options are read: numbers by the rules of a typed
// value, lengths with their unit, wire gauges. Pure; case folded in ASCII.

#include <optional>
#include <string>
#include <string_view>

#include "numeric/ascii_case.hpp"

namespace vortelan {

// A number by the rules of a typed value, finite and above 0.
std::optional<double> PositiveNumber(std::string_view text);

// Metres, or feet with "ft": 10, 10m, 32.8ft.
std::optional<double> LengthMetres(std::string_view value);

struct WireGauge {
  double diameter_mm = 0;
  std::string name;  // canonical: "12 AWG", "2/0 AWG"
};

// An AWG gauge without its "awg": 1 to 40, 0, and 1/0 to 4/0 (or 00 to 0000).
std::optional<WireGauge> AwgGauge(std::string_view gauge);

}  // namespace vortelan
