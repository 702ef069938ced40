#include "measure/text_fields.hpp"

#include <charconv>
#include <cmath>

namespace vortelan {

FieldNumber ReadFieldNumber(std::string_view text, double& value) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+') return FieldNumber::kNotNumber;
  double read = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
  if (end != digits.data() + digits.size()) return FieldNumber::kNotNumber;
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves `read` alone then; a huge value is as unusable as infinity.
    const std::size_t e = digits.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 >= digits.size() || digits[e + 1] != '-')
      return FieldNumber::kNotFinite;
    value = 0;  // below the smallest double: nothing an analyser could tell from 0
    return FieldNumber::kOk;
  }
  if (error != std::errc()) return FieldNumber::kNotNumber;
  if (!std::isfinite(read)) return FieldNumber::kNotFinite;
  value = read;
  return FieldNumber::kOk;
}

std::string FieldNumberFault(FieldNumber read, std::string_view text) {
  switch (read) {
    case FieldNumber::kOk:
      break;
    case FieldNumber::kNotNumber:
      return "'" + std::string(text) + "' is not a number";
    case FieldNumber::kNotFinite:
      return "'" + std::string(text) + "' is not a finite number";
  }
  return "";
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace vortelan
