#pragma once
// The half-wave dipole's lengths in feet.

#include "console/single.hpp"

namespace vortelan {

struct DipoleLengths {
  Single total;
  Single arm;
};

DipoleLengths DipoleDesign(Single Freq);

}  // namespace vortelan
