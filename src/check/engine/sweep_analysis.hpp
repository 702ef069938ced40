#pragma once
// What a sweep of input impedances says: SWR, the resonance, the 2:1 bandwidth, and
// the beam figures of a pattern. Pure.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "check/engine/nec_output.hpp"
#include "rf/impedance_point.hpp"

namespace vortelan {

// The points sorted by frequency, one per frequency (a later point replaces an earlier one).
std::vector<rf::ImpedancePoint> SortedSweep(std::vector<rf::ImpedancePoint> points);

// The two neighbours between which the reactance crosses zero rising (from below 0 to
// 0 or above), the crossing nearest to mhz; `lo` is the index of the lower one.
std::optional<std::size_t> RisingCrossingNear(const std::vector<rf::ImpedancePoint>& sorted,
                                              double mhz);

// A value of the points (`of` gives it) at mhz, along a cubic through the four points
// around mhz (fewer at the ends of a short sweep). Any point with a `mhz`, sorted by it.
template <typename Point, typename Of>
double CubicAt(const std::vector<Point>& sorted, double mhz, Of of) {
  auto above = std::lower_bound(sorted.begin(), sorted.end(), mhz,
                                [](const Point& p, double f) { return p.mhz < f; });
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(sorted.size());
  const std::ptrdiff_t first = std::clamp<std::ptrdiff_t>((above - sorted.begin()) - 2, 0,
                                                          std::max<std::ptrdiff_t>(0, n - 4));
  const std::ptrdiff_t last = std::min(n, first + 4);
  double value = 0;
  for (std::ptrdiff_t i = first; i < last; ++i) {
    const Point& point = sorted[static_cast<std::size_t>(i)];
    double weight = 1;
    for (std::ptrdiff_t j = first; j < last; ++j) {
      const double other = sorted[static_cast<std::size_t>(j)].mhz;
      if (j != i) weight *= (mhz - other) / (point.mhz - other);
    }
    value += weight * of(point);
  }
  return value;
}

// The crossing's frequency between sorted[lo] and sorted[lo + 1], by linear interpolation,
// and R there likewise.
double CrossingMhz(const std::vector<rf::ImpedancePoint>& sorted, std::size_t lo);
double CrossingResistance(const std::vector<rf::ImpedancePoint>& sorted, std::size_t lo);

// The band around the lowest SWR on a line of z0 where SWR <= limit, by linear
// interpolation; none when the lowest SWR is above the limit or the band runs off either
// end of the sweep.
struct Band {
  double low_mhz = 0, high_mhz = 0;
  std::size_t low_index = 0, high_index = 0;  // the points just inside each edge
};
std::optional<Band> SwrBand(const std::vector<rf::ImpedancePoint>& sorted, double z0_ohm,
                            double limit);

// Gain, elevation of the maximum and front-to-back of a beam pointing to +x, from the
// pattern cuts at phi 0 and 180.
struct BeamFigures {
  double gain_dbi = 0;
  double elevation_deg = 0;
  double front_to_back_db = 0;
};
std::optional<BeamFigures> BeamFiguresOf(const std::vector<PatternPoint>& pattern);

// The elevation cut through the front (phi 0) and the back (phi 180) as one circle,
// sorted by angle from 0 to 360: the front's elevation e lies at angle e, the back's at
// 180 - e, so that what lies below the horizon in free space lies below it here too.
struct CutPoint {
  double angle_deg = 0;
  double gain_dbi = 0;
};
std::vector<CutPoint> ElevationCut(const std::vector<PatternPoint>& pattern);

}  // namespace vortelan
