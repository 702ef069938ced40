#pragma once
// The delta loop beam's circumferences, triangle sides and spacing range, in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct DeltaLoopLengths {
  Single driven_circumference;
  Single reflector_circumference;
  Single director_circumference;
  Single driven_side;
  Single reflector_side;
  Single director_side;
  Single spacing_min;
  Single spacing_max;
};

template <typename Real = Extended>
DeltaLoopLengths DeltaLoopDesign(Single freq);

}  // namespace vortelan
