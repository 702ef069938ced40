#pragma once
// The x87 extended format in software, for machines whose long double is another
// format: a 64-bit significand, and every result rounded to nearest with ties to even,
// as the x87 rounds. It holds only what the formulas need: exact singles, addition,
// subtraction, multiplication and the rounding to a single. Pure.
//
// The exponent is an int: the formulas' values (within the square of the single
// range) never come near the x87's own limits of 2^-16382 and 2^16384, so neither
// its overflow nor its underflow is modelled.

#include <cstdint>

namespace vortelan {

class SoftExtended {
 public:
  SoftExtended() = default;
  // Exact: every single has a 64-bit significand.
  explicit SoftExtended(float value);
  // (negative ? -1 : 1) x significand x 2^exponent, rounded to 64 bits.
  SoftExtended(bool negative, std::uint64_t significand, int exponent);

  bool negative() const { return negative_; }
  // 0, or from 2^63 to 2^64 - 1.
  std::uint64_t significand() const { return significand_; }
  // The power of two of the significand's lowest bit.
  int exponent() const { return exponent_; }

  SoftExtended operator-() const;
  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);

  // The nearest single, ties to even, with gradual underflow; an infinity when the
  // value rounds beyond the largest single.
  explicit operator float() const;

 private:
  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

}  // namespace vortelan
