#include "designs/dipole.hpp"

namespace vortelan {

template <typename Real>
DipoleLengths DipoleDesign(Single Freq) {
  return {
      .total = Store(468 / Widen<Real>(Freq)),
      .arm = Store(468 / (Widen<Real>(Freq) * 2)),
  };
}

template DipoleLengths DipoleDesign<long double>(Single);
template DipoleLengths DipoleDesign<double>(Single);

}  // namespace vortelan
