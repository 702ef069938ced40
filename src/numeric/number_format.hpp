#pragma once
// The two number forms: the plain form and template lines. Pure text, no output.

#include <span>
#include <string>
#include <string_view>

#include "numeric/single.hpp"

namespace vortelan {

// A value as sign, significant digits and the power of ten of the last digit:
// value = (negative ? -1 : 1) * digits * 10^exponent. Zero is "0" with exponent 0.
struct DecimalForm {
  bool negative = false;
  std::string digits = "0";  // no leading or trailing zeros (except zero itself)
  int exponent = 0;

  bool operator==(const DecimalForm&) const = default;
};

// The stored value's exact decimal expansion rounded to nearest at 16 significant
// digits (ties to even), trailing zeros removed. -0 counts as 0.
DecimalForm DecimalDigits(Single value);

// Rounds the digit string to k >= 0 digits, halves away from zero; trailing zeros of
// the result are removed. A result of "0" keeps the sign of the value it came from.
DecimalForm RoundDigits(DecimalForm form, int k);

// The plain form: sign blank or "-", up to 7 significant digits, a trailing blank.
std::string PlainForm(Single value);

// The value in a field of n "#" before the point, point p (0 or 1) and m "#" after it:
// exactly n + p + m characters, or a "%" form when the integer part does not fit.
std::string FormatField(Single value, int n, int p, int m);

// One template line for the values, without its line end. Raises "Illegal function
// call" for a template without a field or with a field longer than 24 characters.
std::string FormatUsing(std::string_view tmpl, std::span<const Single> values);

}  // namespace vortelan
