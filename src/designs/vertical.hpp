#pragma once
// The vertical's length and the length of each radial, in feet.

#include "console/single.hpp"

namespace vortelan {

struct VerticalLengths {
  Single antenna;
  Single radial;
};

VerticalLengths VerticalDesign(Single Freq);

}  // namespace vortelan
