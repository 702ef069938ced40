#pragma once
// Single-precision values, the intermediates of the formulas, and the one rule by
// which an intermediate is stored.

#include <cmath>
#include <limits>
#include <type_traits>

#include "numeric/fatal.hpp"
#include "numeric/soft_extended.hpp"
#include "numeric/source_location.hpp"

namespace vortelan {

using Single = float;

// The intermediates: the x87 extended format where long double is that format (x86),
// double everywhere else (arm64's long double has 113 bits in software, armhf's is
// double). Both store the same singles. Every formula written with Extended stores one
// rounding of an exact result of singles (a quotient, a product by a small whole number,
// a square root, the floor of a quotient by 12), and no such exact result lies within
// 2^-51 of its magnitude of a boundary where the rounding to a single changes, unless
// it lies on it: so a first rounding to 53 or 64 bits (or a power function within a few
// units of either) never carries it onto or across one. Where an earlier rounding can
// decide the stored value (a difference of squares), the formula uses X87ExtendedFor.
// The formulas are templates on their intermediate type Real, Extended by default; the
// test of the other machines' way instantiates them with double as well.
using Extended =
    std::conditional_t<std::numeric_limits<long double>::digits == 64, long double, double>;

// The x87 format for a chain computed beside Real: Real itself when it is that format,
// the software one otherwise.
template <typename Real>
using X87ExtendedFor =
    std::conditional_t<std::numeric_limits<Real>::digits == 64, Real, SoftExtended>;

// A stored single as an intermediate: written out, so that no widening goes unseen.
template <typename Real>
constexpr Real Widen(Single s) {
  return static_cast<Real>(s);
}

// Rounds an intermediate to single precision (to nearest, ties to even); a finite
// result too large for a single raises "Overflow" at the caller's site.
template <typename Real>
Single Store(Real x, SourceLocation where = SourceLocation::current()) {
  Single s = static_cast<Single>(x);
  bool finite = true;  // the software format has no infinities
  if constexpr (std::is_floating_point_v<Real>) finite = std::isfinite(x);
  if (std::isinf(s) && finite) RaiseError(ErrorCode::kOverflow, where);
  return s;
}

}  // namespace vortelan
