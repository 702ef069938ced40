#include "designs/quad/quad.hpp"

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
QuadDesign DesignQuad(Single QuadFreq) {
  QuadDesign d;
  d.QuadFreq = QuadFreq;
  d.ReflSide = Store(Real{258} / Widen<Real>(QuadFreq));
  d.ReflWire = Store(4 * Widen<Real>(d.ReflSide));
  d.ReflDrill = DrillHole<Real>(d.ReflSide);
  d.DrivenSide = Store(Real{251} / Widen<Real>(QuadFreq));
  d.DrivenWire = Store(4 * Widen<Real>(d.DrivenSide));
  d.DrivenDrill = DrillHole<Real>(d.DrivenSide);
  d.BoomLen = Store(Real{118} / Widen<Real>(QuadFreq));
  return d;
}

template <typename Real>
QuadLength QuadSplit(Single length) {
  Real feet = std::trunc(Widen<Real>(length));
  // The fraction of a single times 1200 is exact here, so the truncation sees the true product.
  Real hundredths = std::trunc((Widen<Real>(length) - feet) * 1200);
  return {Store(feet), Store(hundredths / 100)};
}

template QuadDesign DesignQuad<long double>(Single);
template QuadDesign DesignQuad<double>(Single);
template QuadLength QuadSplit<long double>(Single);
template QuadLength QuadSplit<double>(Single);

}  // namespace vortelan
