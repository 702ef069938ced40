#include "designs/feet_inches.hpp"

#include <cmath>

namespace vortelan {

template <typename Real>
FeetInches SplitFeetInches(Single length_feet) {
  Single LenInches = Store(12 * Widen<Real>(length_feet));
  int s = (LenInches > 0) - (LenInches < 0);
  LenInches = std::fabs(LenInches);
  // The quotient stays extended up to the floor, so no rounding lifts it to the next foot.
  Single LenFeet = Store(std::floor(Widen<Real>(LenInches) / 12));
  LenInches = Store((Widen<Real>(LenInches) - 12 * Widen<Real>(LenFeet)) * s);
  return {LenFeet, LenInches};
}

template FeetInches SplitFeetInches<long double>(Single);
template FeetInches SplitFeetInches<double>(Single);

}  // namespace vortelan
