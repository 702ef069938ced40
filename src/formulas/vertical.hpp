#pragma once
// The vertical's length and the length of each radial, in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct VerticalLengths {
  Single antenna;
  Single radial;
};

template <typename Real = Extended>
VerticalLengths VerticalDesign(Single freq);

}  // namespace vortelan
