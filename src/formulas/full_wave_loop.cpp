#include "formulas/full_wave_loop.hpp"

namespace vortelan {

// The sides divide by the product, not the stored circumference: a third of the
// stored circumference rounds differently at some frequencies (1.068 MHz).
template <typename Real>
FullWaveLoopLengths FullWaveLoopDesign(Single freq) {
  const Real f = Widen<Real>(freq);
  return {
      .circumference = Store(1005 / f),
      .side4 = Store(1005 / (f * 4)),
      .side3 = Store(1005 / (f * 3)),
  };
}

template FullWaveLoopLengths FullWaveLoopDesign<long double>(Single);
template FullWaveLoopLengths FullWaveLoopDesign<double>(Single);

}  // namespace vortelan
