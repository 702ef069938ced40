#pragma once
// The half-wave dipole's lengths in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct DipoleLengths {
  Single total;
  Single arm;
};

template <typename Real = Extended>
DipoleLengths DipoleDesign(Single freq);

}  // namespace vortelan
