#include "formulas/dipole.hpp"

namespace vortelan {

template <typename Real>
DipoleLengths DipoleDesign(Single freq) {
  return {
      .total = Store(468 / Widen<Real>(freq)),
      .arm = Store(468 / (Widen<Real>(freq) * 2)),
  };
}

template DipoleLengths DipoleDesign<long double>(Single);
template DipoleLengths DipoleDesign<double>(Single);

}  // namespace vortelan
