#pragma once
// The small pieces of reading a measurement's text: words and numbers read without the
// locale (ASCII case: numeric/ascii_case.hpp).

#include <string>
#include <string_view>
#include <vector>

namespace vortelan {

enum class FieldNumber { kOk, kNotNumber, kNotFinite };

// A decimal number as files write it: optional sign, digits with an optional point,
// optional exponent; `value` is set only for kOk. NaN and infinity are kNotFinite.
FieldNumber ReadFieldNumber(std::string_view text, double& value);

// What a data field's reading says of `text`, quoted; empty for kOk.
std::string FieldNumberFault(FieldNumber read, std::string_view text);

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> Words(std::string_view line);

std::string_view TrimBlanks(std::string_view text);

}  // namespace vortelan
