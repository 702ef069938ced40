#include "formulas/feet_inches.hpp"

#include <cmath>

namespace vortelan {

template <typename Real>
FeetInches SplitFeetInches(Single length_feet) {
  Single len_inches = Store(12 * Widen<Real>(length_feet));
  int s = (len_inches > 0) - (len_inches < 0);
  len_inches = std::fabs(len_inches);
  // The quotient stays extended up to the floor, so no rounding lifts it to the next foot.
  Single len_feet = Store(std::floor(Widen<Real>(len_inches) / 12));
  len_inches = Store((Widen<Real>(len_inches) - 12 * Widen<Real>(len_feet)) * s);
  return {len_feet, len_inches};
}

template FeetInches SplitFeetInches<long double>(Single);
template FeetInches SplitFeetInches<double>(Single);

}  // namespace vortelan
