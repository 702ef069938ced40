#include "numeric/plain_number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vortelan {

std::string ShortestDigits(double value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("nan");
}

std::string FixedDigits(double value, int decimals) {
  // Room for the 309 digits of the largest double before the point.
  std::string text(320 + static_cast<size_t>(std::max(decimals, 0)), '\0');
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::fixed, decimals);
  if (ec != std::errc{}) return "nan";
  text.resize(static_cast<size_t>(end - text.data()));
  // A value that rounds to zero keeps no sign: "-0.0" would read as a direction.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string TrimmedDigits(double value, int decimals) {
  std::string text = FixedDigits(value, decimals);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

double RoundedTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  return rounded == 0 ? 0 : rounded;
}

}  // namespace vortelan
