#include "formulas/vertical.hpp"

namespace vortelan {

template <typename Real>
VerticalLengths VerticalDesign(Single freq) {
  const Real f = Widen<Real>(freq);
  return {
      .antenna = Store(234 / f),
      .radial = Store(240 / f),
  };
}

template VerticalLengths VerticalDesign<long double>(Single);
template VerticalLengths VerticalDesign<double>(Single);

}  // namespace vortelan
