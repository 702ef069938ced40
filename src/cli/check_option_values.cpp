#include "cli/check_option_values.hpp"

#include <charconv>
#include <cmath>

#include "check/model/antenna_lengths.hpp"
#include "numeric/number_read.hpp"

namespace vortelan {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<double> PositiveNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  NumberReading reading = ReadNumber(text);
  if (reading.status != ReadStatus::kOk || !(reading.value > 0) || std::isinf(reading.value))
    return std::nullopt;
  return Widen<double>(reading.value);
}

std::optional<double> LengthMetres(std::string_view value) {
  std::string text = AsciiLower(value);
  double unit = 1;
  if (EndsWith(text, "ft")) {
    text.resize(text.size() - 2);
    unit = kMetresPerFoot;
  } else if (EndsWith(text, "m")) {
    text.resize(text.size() - 1);
  }
  std::optional<double> number = PositiveNumber(text);
  if (!number) return std::nullopt;
  return *number * unit;
}

// The AWG diameter: 0.127 mm x 92^((36 - n) / 39), n = 0 for 1/0, -3 for 4/0. Digits only:
// a typed number's forms (blanks, "&H" hex) would name a gauge the user never wrote.
std::optional<WireGauge> AwgGauge(std::string_view gauge) {
  int n = 0;
  std::string name;
  if (EndsWith(gauge, "/0") && gauge.size() == 3 && gauge[0] >= '1' && gauge[0] <= '4') {
    n = 1 - (gauge[0] - '0');
    name = std::string(gauge);
  } else if (AllDigits(gauge) && gauge.find_first_not_of('0') == std::string_view::npos) {
    if (gauge.size() > 4) return std::nullopt;
    n = 1 - static_cast<int>(gauge.size());
    name = gauge.size() == 1 ? "0" : std::to_string(gauge.size()) + "/0";
  } else if (AllDigits(gauge) && gauge.size() <= 2) {
    std::from_chars(gauge.data(), gauge.data() + gauge.size(), n);
    if (n < 1 || n > 40) return std::nullopt;
    name = std::to_string(n);
  } else {
    return std::nullopt;
  }
  return WireGauge{0.127 * std::pow(92.0, (36.0 - n) / 39.0), name + " AWG"};
}

}  // namespace vortelan
