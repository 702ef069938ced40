#pragma once
// The three-element Yagi's element lengths and spacing range in feet.

#include "numeric/single.hpp"

namespace vortelan {

struct YagiLengths {
  Single driven;
  Single reflector;
  Single director;
  Single spacing_min;
  Single spacing_max;
};

template <typename Real = Extended>
YagiLengths YagiDesign(Single freq);

}  // namespace vortelan
