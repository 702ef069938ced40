#pragma once
// The full-wave loop's circumference and its side as a square and as a triangle, in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct FullWaveLoopLengths {
  Single circumference;
  Single side4;
  Single side3;
};

template <typename Real = Extended>
FullWaveLoopLengths FullWaveLoopDesign(Single freq);

}  // namespace vortelan
