#include "rf/impedance.hpp"

#include <algorithm>
#include <cmath>

namespace vortelan::rf {

std::complex<double> Reflection(Impedance z, Impedance z0) { return (z - z0) / (z + z0); }

Impedance ImpedanceOf(std::complex<double> reflection, double z0_ohm) {
  return z0_ohm * (1.0 + reflection) / (1.0 - reflection);
}

double Swr(Impedance z, double z0_ohm) {
  const double magnitude = std::abs(Reflection(z, z0_ohm));
  if (!(magnitude < 1)) return kTotalReflectionSwr;
  return std::min((1 + magnitude) / (1 - magnitude), kTotalReflectionSwr);
}

double ReturnLossDb(Impedance z, double z0_ohm) {
  return -20 * std::log10(std::abs(Reflection(z, z0_ohm)));
}

}  // namespace vortelan::rf
