#include "check/engine/sweep_analysis.hpp"

#include <algorithm>
#include <cmath>

#include "rf/impedance.hpp"

namespace vortelan {

namespace {

double Between(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

std::vector<rf::ImpedancePoint> SortedSweep(std::vector<rf::ImpedancePoint> points) {
  std::stable_sort(
      points.begin(), points.end(),
      [](const rf::ImpedancePoint& a, const rf::ImpedancePoint& b) { return a.mhz < b.mhz; });
  std::vector<rf::ImpedancePoint> sorted;
  for (const rf::ImpedancePoint& point : points) {
    if (!sorted.empty() && std::abs(sorted.back().mhz - point.mhz) <= 1e-9 * point.mhz) {
      sorted.back() = point;
    } else {
      sorted.push_back(point);
    }
  }
  return sorted;
}

std::optional<std::size_t> RisingCrossingNear(const std::vector<rf::ImpedancePoint>& sorted,
                                              double mhz) {
  std::optional<std::size_t> best;
  double best_distance = 0;
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    if (!(sorted[i].z_ohm.imag() < 0 && sorted[i + 1].z_ohm.imag() >= 0)) continue;
    const double distance = std::abs(CrossingMhz(sorted, i) - mhz);
    if (!best || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

double CrossingMhz(const std::vector<rf::ImpedancePoint>& sorted, std::size_t lo) {
  const rf::Impedance a = sorted[lo].z_ohm;
  const rf::Impedance b = sorted[lo + 1].z_ohm;
  return Between(sorted[lo].mhz, sorted[lo + 1].mhz, -a.imag() / (b.imag() - a.imag()));
}

double CrossingResistance(const std::vector<rf::ImpedancePoint>& sorted, std::size_t lo) {
  const rf::Impedance a = sorted[lo].z_ohm;
  const rf::Impedance b = sorted[lo + 1].z_ohm;
  return Between(a.real(), b.real(), -a.imag() / (b.imag() - a.imag()));
}

std::optional<Band> SwrBand(const std::vector<rf::ImpedancePoint>& sorted, double z0_ohm,
                            double limit) {
  if (sorted.empty()) return std::nullopt;
  // Nothing is allocated here: the search calls this on its worker threads.
  auto swr = [&](std::size_t i) { return rf::Swr(sorted[i].z_ohm, z0_ohm); };
  std::size_t low = 0;
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (swr(i) < swr(low)) low = i;
  if (swr(low) > limit) return std::nullopt;
  std::size_t high = low;
  while (low > 0 && swr(low - 1) <= limit) --low;
  while (high + 1 < sorted.size() && swr(high + 1) <= limit) ++high;
  if (low == 0 || high + 1 == sorted.size()) return std::nullopt;
  auto edge = [&](std::size_t outside, std::size_t inside) {
    return Between(sorted[outside].mhz, sorted[inside].mhz,
                   (swr(outside) - limit) / (swr(outside) - swr(inside)));
  };
  return Band{edge(low - 1, low), edge(high + 1, high), low, high};
}

namespace {

// A direction's power in dB on one scale for the whole pattern: from the field columns
// where the output has them, else the printed gain.
double PowerDb(const PatternPoint& point, bool fields) {
  return fields ? 10 * std::log10(point.field_squared) : point.gain_dbi;
}

// The cut at one phi, sorted by theta.
std::vector<PatternPoint> Cut(const std::vector<PatternPoint>& pattern, double phi_deg) {
  std::vector<PatternPoint> cut;
  for (const PatternPoint& point : pattern)
    if (point.phi_deg == phi_deg) cut.push_back(point);
  std::sort(cut.begin(), cut.end(),
            [](const PatternPoint& a, const PatternPoint& b) { return a.theta_deg < b.theta_deg; });
  return cut;
}

// The cut's power at theta, linear in dB between its neighbours.
double PowerDbAt(const std::vector<PatternPoint>& cut, double theta_deg, bool fields) {
  for (std::size_t i = 0; i + 1 < cut.size(); ++i) {
    if (cut[i + 1].theta_deg < theta_deg) continue;
    const double span = cut[i + 1].theta_deg - cut[i].theta_deg;
    const double t = span > 0 ? (theta_deg - cut[i].theta_deg) / span : 0;
    return PowerDb(cut[i], fields) + t * (PowerDb(cut[i + 1], fields) - PowerDb(cut[i], fields));
  }
  return PowerDb(cut.back(), fields);
}

}  // namespace

// The peak of the front cut: the strongest direction by the field columns, the centre of a
// run of equal ones, refined by a parabola through it and its neighbours; so a flat top is
// not biased toward its first point. F/B is taken at that very elevation.
std::optional<BeamFigures> BeamFiguresOf(const std::vector<PatternPoint>& pattern) {
  std::vector<PatternPoint> front = Cut(pattern, 0);
  std::vector<PatternPoint> back = Cut(pattern, 180);
  if (front.empty() || back.empty()) return std::nullopt;
  const bool fields = std::all_of(pattern.begin(), pattern.end(), [](const PatternPoint& point) {
    return point.field_squared > 0;
  });
  std::size_t first = 0;
  for (std::size_t i = 1; i < front.size(); ++i)
    if (PowerDb(front[i], fields) > PowerDb(front[first], fields)) first = i;
  std::size_t last = first;
  while (last + 1 < front.size() &&
         PowerDb(front[last + 1], fields) == PowerDb(front[first], fields))
    ++last;
  double theta = (front[first].theta_deg + front[last].theta_deg) / 2;
  double rise_db = 0;
  if (first == last && first > 0 && first + 1 < front.size()) {
    const double left = PowerDb(front[first - 1], fields);
    const double middle = PowerDb(front[first], fields);
    const double right = PowerDb(front[first + 1], fields);
    const double curve = left - 2 * middle + right;
    if (curve < 0) {
      const double offset = 0.5 * (left - right) / curve;
      theta += offset * (front[first + 1].theta_deg - front[first - 1].theta_deg) / 2;
      rise_db = -curve * offset * offset / 2;
    }
  }
  const double front_db = PowerDb(front[first], fields) + rise_db;
  return BeamFigures{front[first].gain_dbi + rise_db, 90 - theta,
                     front_db - PowerDbAt(back, theta, fields)};
}

std::vector<CutPoint> ElevationCut(const std::vector<PatternPoint>& pattern) {
  std::vector<CutPoint> cut;
  for (const PatternPoint& p : pattern) {
    double e = 90 - p.theta_deg;
    double angle = p.phi_deg == 0 ? e : 180 - e;
    cut.push_back({angle < 0 ? angle + 360 : angle, p.gain_dbi});
  }
  std::sort(cut.begin(), cut.end(),
            [](const CutPoint& a, const CutPoint& b) { return a.angle_deg < b.angle_deg; });
  return cut;
}

}  // namespace vortelan
