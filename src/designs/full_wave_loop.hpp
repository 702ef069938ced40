#pragma once
// The full-wave loop's circumference and its side as a square and as a triangle, in feet.

#include "console/single.hpp"

namespace vortelan {

struct FullWaveLoopLengths {
  Single circumference;
  Single side4;
  Single side3;
};

FullWaveLoopLengths FullWaveLoopDesign(Single Freq);

}  // namespace vortelan
