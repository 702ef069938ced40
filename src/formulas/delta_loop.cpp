#include "formulas/delta_loop.hpp"

namespace vortelan {

// Each side divides by freq x 3, never the stored circumference by 3.
template <typename Real>
DeltaLoopLengths DeltaLoopDesign(Single freq) {
  const Real f = Widen<Real>(freq);
  return {
      .driven_circumference = Store(1005 / f),
      .reflector_circumference = Store(1050 / f),
      .director_circumference = Store(968 / f),
      .driven_side = Store(1005 / (f * 3)),
      .reflector_side = Store(1050 / (f * 3)),
      .director_side = Store(968 / (f * 3)),
      .spacing_min = Store(static_cast<Real>(150.75L) / f),
      .spacing_max = Store(201 / f),
  };
}

template DeltaLoopLengths DeltaLoopDesign<long double>(Single);
template DeltaLoopLengths DeltaLoopDesign<double>(Single);

}  // namespace vortelan
