#pragma once
// One frequency of a sweep, simulated or measured: the feed point's impedance there.
// Its SWR and reflection come from rf::Swr and rf::Reflection against the line's Z0.

#include "rf/impedance.hpp"

namespace vortelan::rf {

struct ImpedancePoint {
  double mhz = 0;
  Impedance z_ohm = {};
};

}  // namespace vortelan::rf
