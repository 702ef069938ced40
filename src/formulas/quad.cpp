#include "formulas/quad.hpp"

#include <cmath>

namespace vortelan {

namespace {

// Half the diagonal of a square of the given side, through the general power function.
template <typename Real>
Single DrillHole(Single side) {
  return Store(std::pow(std::pow(Widen<Real>(side), Real{2}) / 2, static_cast<Real>(0.5)));
}

}  // namespace

template <typename Real>
QuadLengths QuadDesign(Single quad_freq) {
  QuadLengths d;
  d.quad_freq = quad_freq;
  d.refl_side = Store(Real{258} / Widen<Real>(quad_freq));
  d.refl_wire = Store(4 * Widen<Real>(d.refl_side));
  d.refl_drill = DrillHole<Real>(d.refl_side);
  d.driven_side = Store(Real{251} / Widen<Real>(quad_freq));
  d.driven_wire = Store(4 * Widen<Real>(d.driven_side));
  d.driven_drill = DrillHole<Real>(d.driven_side);
  d.boom_len = Store(Real{118} / Widen<Real>(quad_freq));
  return d;
}

template <typename Real>
QuadLength QuadSplit(Single length) {
  Real feet = std::trunc(Widen<Real>(length));
  // The fraction of a single times 1200 is exact here, so the truncation sees the true product.
  Real hundredths = std::trunc((Widen<Real>(length) - feet) * 1200);
  return {Store(feet), Store(hundredths / 100)};
}

template QuadLengths QuadDesign<long double>(Single);
template QuadLengths QuadDesign<double>(Single);
template QuadLength QuadSplit<long double>(Single);
template QuadLength QuadSplit<double>(Single);

}  // namespace vortelan
