#pragma once
// The half-wave dipole's lengths in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct DipoleLengths {
  Single total;
  Single arm;
};

// Real: the intermediates (single.hpp); the test of the other machines' way also
// instantiates double.
template <typename Real = Extended>
DipoleLengths DipoleDesign(Single freq);

}  // namespace vortelan
