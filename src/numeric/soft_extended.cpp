#include "numeric/soft_extended.hpp"

#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

namespace vortelan {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// A 128-bit whole number; no unsigned __int128 on 32-bit machines.
struct Wide {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

bool IsZero(Wide x) { return x.hi == 0 && x.lo == 0; }

int LeadingZeros(Wide x) {
  return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo);
}

Wide ShiftLeft(Wide x, int n) {
  if (n == 0) return x;
  if (n >= 64) return {x.lo << (n - 64), 0};
  return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

// Shifts right; any 1 shifted out is kept as bit 0 (the sticky bit), which is all that
// rounding to far fewer bits needs to know of them.
Wide ShiftRightSticky(Wide x, int n) {
  if (n == 0) return x;
  if (n >= 128) return {0, IsZero(x) ? 0u : 1u};
  Wide out;
  std::uint64_t lost;
  if (n >= 64) {
    out = {0, n == 64 ? x.hi : x.hi >> (n - 64)};
    lost = x.lo | (n == 64 ? 0 : x.hi << (128 - n));
  } else {
    out = {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n))};
    lost = x.lo << (64 - n);
  }
  if (lost != 0) out.lo |= 1;
  return out;
}

Wide Add(Wide a, Wide b) {
  Wide sum{a.hi + b.hi, a.lo + b.lo};
  if (sum.lo < a.lo) ++sum.hi;
  return sum;
}

// a - b for a >= b.
Wide Subtract(Wide a, Wide b) {
  Wide diff{a.hi - b.hi, a.lo - b.lo};
  if (a.lo < b.lo) --diff.hi;
  return diff;
}

Wide Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_lo = a & 0xFFFFFFFFu, a_hi = a >> 32;
  const std::uint64_t b_lo = b & 0xFFFFFFFFu, b_hi = b >> 32;
  const std::uint64_t low = a_lo * b_lo;
  const std::uint64_t mid1 = a_hi * b_lo;
  const std::uint64_t mid2 = a_lo * b_hi;
  const std::uint64_t high = a_hi * b_hi;
  // The middle column: at most three 32-bit parts, so it cannot wrap.
  const std::uint64_t middle = (low >> 32) + (mid1 & 0xFFFFFFFFu) + (mid2 & 0xFFFFFFFFu);
  return {high + (mid1 >> 32) + (mid2 >> 32) + (middle >> 32),
          (middle << 32) | (low & 0xFFFFFFFFu)};
}

// Rounds ((negative ? -1 : 1) x value x 2^exponent) to a 64-bit significand, to
// nearest with ties to even.
SoftExtended Round(bool negative, Wide value, int exponent) {
  if (IsZero(value)) return SoftExtended(negative, 0, 0);
  const int zeros = LeadingZeros(value);
  value = ShiftLeft(value, zeros);
  exponent -= zeros;
  std::uint64_t significand = value.hi;
  exponent += 64;
  if (value.lo > kTopBit || (value.lo == kTopBit && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = kTopBit;
      ++exponent;
    }
  }
  return SoftExtended(negative, significand, exponent);
}

}  // namespace

SoftExtended::SoftExtended(float value) {
  assert(std::isfinite(value));
  const auto bits = std::bit_cast<std::uint32_t>(value);
  negative_ = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t fraction = bits & 0x7FFFFF;
  int exponent = -149;
  if (biased != 0) {
    fraction |= 0x800000;
    exponent = biased - 150;
  }
  if (fraction == 0) return;
  const int zeros = std::countl_zero(fraction);
  significand_ = fraction << zeros;
  exponent_ = exponent - zeros;
}

SoftExtended::SoftExtended(bool negative, std::uint64_t significand, int exponent)
    : negative_(negative) {
  if (significand == 0) return;
  const int zeros = std::countl_zero(significand);
  significand_ = significand << zeros;
  exponent_ = exponent - zeros;
}

SoftExtended SoftExtended::operator-() const {
  SoftExtended negated = *this;
  negated.negative_ = !negative_;
  return negated;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
  if (b.significand_ == 0) {
    // x + 0 is x, but (-0) + (+0) is +0.
    if (a.significand_ == 0) return SoftExtended(a.negative_ && b.negative_, 0, 0);
    return a;
  }
  if (a.significand_ == 0) return b;
  const bool a_larger =
      a.exponent_ > b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
  const SoftExtended& big = a_larger ? a : b;
  const SoftExtended& small = a_larger ? b : a;
  // One bit of headroom above the significands, so that a sum cannot carry out.
  const Wide big_wide{big.significand_ >> 1, big.significand_ << 63};
  Wide small_wide{small.significand_ >> 1, small.significand_ << 63};
  const int distance = big.exponent_ - small.exponent_;
  small_wide = ShiftRightSticky(small_wide, distance < 128 ? distance : 128);
  const int exponent = big.exponent_ - 63;
  if (big.negative_ == small.negative_) {
    return Round(big.negative_, Add(big_wide, small_wide), exponent);
  }
  // An exact cancellation gives +0 when rounding to nearest.
  const Wide difference = Subtract(big_wide, small_wide);
  return Round(!IsZero(difference) && big.negative_, difference, exponent);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return a + (-b); }

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
  return Round(a.negative_ != b.negative_, Multiply(a.significand_, b.significand_),
               a.exponent_ + b.exponent_);
}

SoftExtended::operator float() const {
  const float sign = negative_ ? -1.0f : 1.0f;
  if (significand_ == 0) return sign * 0.0f;
  // The power of two of the leading bit, and of the last bit that a single keeps there.
  const int top = exponent_ + 63;
  const int last = (top > -126 ? top : -126) - 23;
  const int dropped = last - exponent_;  // at least 40
  std::uint64_t kept = 0;
  bool up = false;
  if (dropped < 64) {
    kept = significand_ >> dropped;
    const std::uint64_t rest = significand_ & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    up = rest > half || (rest == half && (kept & 1) != 0);
  } else if (dropped == 64) {
    up = significand_ > kTopBit;  // a tie goes to the even 0
  }
  if (up) ++kept;
  // kept has at most 25 bits, so the float holds it, and the scaling is exact or
  // overflows to an infinity.
  return sign * std::ldexp(static_cast<float>(kept), last);
}

}  // namespace vortelan
