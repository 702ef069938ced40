#include "formulas/inverted_vee.hpp"

#include <cmath>

namespace vortelan {

template <typename Real>
InvertedVeeLengths InvertedVeeDesign(Single freq, Single height) {
  InvertedVeeLengths lengths{};
  lengths.leg = Store(468 / (Widen<Real>(freq) * 2));
  // A chain: the rounding of the difference can decide the stored value (a height far
  // below the leg, say), so the squares and their difference are in the x87 format.
  using X87 = X87ExtendedFor<Real>;
  const X87 wide_leg = Widen<X87>(lengths.leg);
  const X87 wide_height = Widen<X87>(height);
  lengths.ground_squared = Store(wide_leg * wide_leg - wide_height * wide_height);
  if (lengths.reaches()) lengths.ground = Store(std::sqrt(Widen<Real>(lengths.ground_squared)));
  return lengths;
}

template InvertedVeeLengths InvertedVeeDesign<long double>(Single, Single);
template InvertedVeeLengths InvertedVeeDesign<double>(Single, Single);

}  // namespace vortelan
