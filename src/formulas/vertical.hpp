#pragma once
// The vertical's length and the length of each radial, in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct VerticalLengths {
  Single antenna;
  Single radial;
};

// Real: the intermediates (single.hpp); the test of the other machines' way also
// instantiates double.
template <typename Real = Extended>
VerticalLengths VerticalDesign(Single freq);

}  // namespace vortelan
