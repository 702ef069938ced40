#include "optimise/band_points.hpp"

#include <cmath>
#include <string>

namespace vortelan {

namespace {

struct NamedBand {
  std::string_view name;
  BandEdges edges;
};

// ITU Radio Regulations, Article 5, Region 2 (the Americas), as compiled with their
// sources in the project's shared data (bands.csv); 60 m is a set of channels, not a
// band to optimise across.
constexpr NamedBand kBands[] = {
    {"160m", {1.8, 2.0}},   {"80m", {3.5, 4.0}},     {"40m", {7.0, 7.3}},
    {"30m", {10.1, 10.15}}, {"20m", {14.0, 14.35}},  {"17m", {18.068, 18.168}},
    {"15m", {21.0, 21.45}}, {"12m", {24.89, 24.99}}, {"10m", {28.0, 29.7}},
    {"6m", {50.0, 54.0}},
};

constexpr double kWidestStep = 0.015;  // of the centre

}  // namespace

std::optional<BandEdges> AmateurBand(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c == 'M') c = 'm';
  for (const NamedBand& band : kBands)
    if (band.name == lower) return band.edges;
  return std::nullopt;
}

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
