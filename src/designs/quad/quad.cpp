#include "designs/quad/quad.hpp"

#include <cmath>

namespace vortelan {

namespace {

// Half the diagonal of a square of the given side, through the general power function.
Single DrillHole(Single side) {
  return Store(std::pow(std::pow(Extended{side}, Extended{2}) / 2, Extended{0.5}));
}

}  // namespace

QuadDesign DesignQuad(Single QuadFreq) {
  QuadDesign d;
  d.QuadFreq = QuadFreq;
  d.ReflSide = Store(Extended{258} / QuadFreq);
  d.ReflWire = Store(4 * Extended{d.ReflSide});
  d.ReflDrill = DrillHole(d.ReflSide);
  d.DrivenSide = Store(Extended{251} / QuadFreq);
  d.DrivenWire = Store(4 * Extended{d.DrivenSide});
  d.DrivenDrill = DrillHole(d.DrivenSide);
  d.BoomLen = Store(Extended{118} / QuadFreq);
  return d;
}

QuadLength QuadSplit(Single length) {
  Extended feet = std::trunc(Extended{length});
  // The fraction of a single times 1200 is exact here, so the truncation sees the true product.
  Extended hundredths = std::trunc((Extended{length} - feet) * 1200);
  return {Store(feet), Store(hundredths / 100)};
}

}  // namespace vortelan
