#include "check/engine/sweep_analysis.hpp"

#include <algorithm>
#include <cmath>
#include <complex>

namespace vortelan {

namespace {

constexpr double kLargestSwr = 1e6;

double Between(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

double Swr(Impedance z, double z0_ohm) {
  const std::complex<double> load(z.r_ohm, z.x_ohm);
  const double gamma = std::abs((load - z0_ohm) / (load + z0_ohm));
  if (!(gamma < 1)) return kLargestSwr;
  return std::min(kLargestSwr, (1 + gamma) / (1 - gamma));
}

std::vector<SweepPoint> SortedSweep(std::vector<SweepPoint> points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const SweepPoint& a, const SweepPoint& b) { return a.mhz < b.mhz; });
  std::vector<SweepPoint> sorted;
  for (const SweepPoint& point : points) {
    if (!sorted.empty() && std::abs(sorted.back().mhz - point.mhz) <= 1e-9 * point.mhz) {
      sorted.back() = point;
    } else {
      sorted.push_back(point);
    }
  }
  return sorted;
}

std::optional<std::size_t> RisingCrossingNear(const std::vector<SweepPoint>& sorted, double mhz) {
  std::optional<std::size_t> best;
  double best_distance = 0;
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    if (!(sorted[i].x_ohm < 0 && sorted[i + 1].x_ohm >= 0)) continue;
    const double distance = std::abs(CrossingMhz(sorted, i) - mhz);
    if (!best || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

double CrossingMhz(const std::vector<SweepPoint>& sorted, std::size_t lo) {
  const SweepPoint& a = sorted[lo];
  const SweepPoint& b = sorted[lo + 1];
  return Between(a.mhz, b.mhz, -a.x_ohm / (b.x_ohm - a.x_ohm));
}

double CrossingResistance(const std::vector<SweepPoint>& sorted, std::size_t lo) {
  const SweepPoint& a = sorted[lo];
  const SweepPoint& b = sorted[lo + 1];
  return Between(a.r_ohm, b.r_ohm, -a.x_ohm / (b.x_ohm - a.x_ohm));
}

std::optional<Band> SwrBand(const std::vector<SweepPoint>& sorted, double limit) {
  if (sorted.empty()) return std::nullopt;
  auto lowest =
      std::min_element(sorted.begin(), sorted.end(),
                       [](const SweepPoint& a, const SweepPoint& b) { return a.swr < b.swr; });
  if (lowest->swr > limit) return std::nullopt;
  std::size_t low = static_cast<std::size_t>(lowest - sorted.begin());
  std::size_t high = low;
  while (low > 0 && sorted[low - 1].swr <= limit) --low;
  while (high + 1 < sorted.size() && sorted[high + 1].swr <= limit) ++high;
  if (low == 0 || high + 1 == sorted.size()) return std::nullopt;
  auto edge = [&](const SweepPoint& outside, const SweepPoint& inside) {
    return Between(outside.mhz, inside.mhz, (outside.swr - limit) / (outside.swr - inside.swr));
  };
  return Band{edge(sorted[low - 1], sorted[low]), edge(sorted[high + 1], sorted[high]), low, high};
}

std::optional<BeamFigures> BeamFiguresOf(const std::vector<PatternPoint>& pattern) {
  const PatternPoint* best = nullptr;
  for (const PatternPoint& point : pattern) {
    if (point.phi_deg == 0 && (!best || point.gain_dbi > best->gain_dbi)) best = &point;
  }
  if (!best) return std::nullopt;
  for (const PatternPoint& point : pattern) {
    if (point.phi_deg == 180 && point.theta_deg == best->theta_deg) {
      return BeamFigures{best->gain_dbi, 90 - best->theta_deg, best->gain_dbi - point.gain_dbi};
    }
  }
  return std::nullopt;
}

}  // namespace vortelan
