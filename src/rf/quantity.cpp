#include "rf/quantity.hpp"

#include <charconv>
#include <cmath>

#include "numeric/ascii_case.hpp"

namespace vortelan::rf {

std::optional<double> Decimal(std::string_view text) {
  // from_chars alone would take "inf", "nan" and a leading minus.
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return {};
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return {};
  return value;
}

std::optional<std::string_view> WithoutSuffix(std::string_view text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return {};
  return text.substr(0, text.size() - suffix.size());
}

std::optional<double> LengthMetres(std::string_view text) {
  const std::string lower = AsciiLower(text);
  std::optional<double> value;
  if (std::optional<std::string_view> feet = WithoutSuffix(lower, "ft")) {
    if ((value = Decimal(*feet))) *value *= kMetresPerFoot;
  } else {
    value = Decimal(WithoutSuffix(lower, "m").value_or(lower));
  }
  if (!value || !(*value > 0)) return {};
  return value;
}

}  // namespace vortelan::rf
