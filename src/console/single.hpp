#pragma once
// Single-precision values and the one rule by which extended results are stored.

#include <cfloat>
#include <cmath>
#include <source_location>

#include "console/fatal.hpp"

namespace vortelan {

static_assert(LDBL_MANT_DIG == 64, "intermediates need the x87 extended format");

using Single = float;
using Extended = long double;

// Rounds an extended result to single precision (to nearest, ties to even);
// a finite result too large for a single raises "Overflow" at the caller's site.
inline Single Store(Extended x, std::source_location where = std::source_location::current()) {
  Single s = static_cast<Single>(x);
  if (std::isinf(s) && std::isfinite(x)) RaiseError(ErrorCode::kOverflow, where);
  return s;
}

}  // namespace vortelan
