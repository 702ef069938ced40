#include "optimise/band_points.hpp"

#include <cmath>

namespace vortelan {

namespace {

constexpr double kWidestStep = 0.015;  // of the centre

}  // namespace

std::vector<double> BandPoints(const BandEdges& band) {
  const double width = band.high_mhz - band.low_mhz;
  if (!(width > 0)) return {band.low_mhz};
  const int steps =
      std::max(2, 2 * static_cast<int>(std::ceil(width / band.Centre() / (2 * kWidestStep))));
  std::vector<double> points;
  for (int i = 0; i <= steps; ++i) points.push_back(band.low_mhz + width * i / steps);
  points.back() = band.high_mhz;
  return points;
}

}  // namespace vortelan
