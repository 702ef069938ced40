#pragma once
// The full-wave loop's circumference and its side as a square and as a triangle, in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct FullWaveLoopLengths {
  Single circumference;
  Single side4;
  Single side3;
};

// Real: the intermediates (single.hpp); the test of the other machines' way also
// instantiates double.
template <typename Real = Extended>
FullWaveLoopLengths FullWaveLoopDesign(Single freq);

}  // namespace vortelan
