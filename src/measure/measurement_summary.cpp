#include "measure/measurement_summary.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "rf/impedance.hpp"

namespace vortelan {

namespace {

// Points on each side of a crossing or minimum that its fit takes.
constexpr std::size_t kFitSide = 5;

std::string MhzText(double mhz) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::round(mhz * 1e4) / 1e4);
  return error == std::errc{} ? std::string(buffer, end) : std::string("nan");
}

struct LineFit {
  double at = 0, slope = 0;  // value = at + slope (f - centre)
};

// Least squares through (x, y) about `centre`.
LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y, double centre) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = static_cast<double>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double dx = x[i] - centre;
    sx += dx;
    sy += y[i];
    sxx += dx * dx;
    sxy += dx * y[i];
  }
  const double denominator = n * sxx - sx * sx;
  if (denominator == 0) return {sy / n, 0};
  const double slope = (n * sxy - sx * sy) / denominator;
  return {(sy - slope * sx) / n, slope};
}

struct Window {
  std::size_t first = 0, last = 0;  // inclusive
};
Window WindowAround(std::size_t lo, std::size_t hi, std::size_t count) {
  return {lo + 1 > kFitSide ? lo + 1 - kFitSide : 0, std::min(count - 1, hi + kFitSide - 1)};
}

struct Crossing {
  double mhz = 0;
  double r_ohm = 0;
};

// The crossing between points lo and lo + 1 from the straight line fitted to X over the
// window about it (R likewise); the plain interpolation where the fit falls outside.
Crossing FitCrossing(const std::vector<MeasuredPoint>& points, std::size_t lo) {
  const Window window = WindowAround(lo, lo + 1, points.size());
  std::vector<double> f, x, r;
  for (std::size_t i = window.first; i <= window.last; ++i) {
    f.push_back(points[i].mhz);
    x.push_back(points[i].z_ohm.imag());
    r.push_back(points[i].z_ohm.real());
  }
  const MeasuredPoint& a = points[lo];
  const MeasuredPoint& b = points[lo + 1];
  const double centre = (a.mhz + b.mhz) / 2;
  const LineFit fit = FitLine(f, x, centre);
  double mhz = fit.slope > 0 ? centre - fit.at / fit.slope : std::nan("");
  if (!(mhz >= f.front() && mhz <= f.back())) {
    const double t = -a.z_ohm.imag() / (b.z_ohm.imag() - a.z_ohm.imag());
    mhz = a.mhz + t * (b.mhz - a.mhz);
  }
  const LineFit r_fit = FitLine(f, r, centre);
  return {mhz, r_fit.at + r_fit.slope * (mhz - centre)};
}

// The SWR minimum from a parabola fitted about the lowest point; the point itself
// where the parabola does not open upward inside the window, or where it would put the
// minimum above a point measured (a dip sharper than a parabola).
void FitMinimum(const std::vector<double>& f, const std::vector<double>& swr, std::size_t low,
                double& at_mhz, double& value) {
  at_mhz = f[low];
  value = swr[low];
  const Window window = WindowAround(low, low, f.size());
  if (window.last - window.first < 2) return;
  // Normal equations of y = c0 + c1 d + c2 d^2, d = f - f[low].
  double s[5] = {}, t[3] = {};
  for (std::size_t i = window.first; i <= window.last; ++i) {
    const double d = f[i] - f[low];
    double power = 1;
    for (int k = 0; k < 5; ++k) {
      s[k] += power;
      if (k < 3) t[k] += power * swr[i];
      power *= d;
    }
  }
  double m[3][4] = {{s[0], s[1], s[2], t[0]}, {s[1], s[2], s[3], t[1]}, {s[2], s[3], s[4], t[2]}};
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 3; ++row)
      if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
    std::swap(m[col], m[pivot]);
    if (m[col][col] == 0) return;
    for (int row = 0; row < 3; ++row) {
      if (row == col) continue;
      const double factor = m[row][col] / m[col][col];
      for (int k = col; k < 4; ++k) m[row][k] -= factor * m[col][k];
    }
  }
  const double c0 = m[0][3] / m[0][0], c1 = m[1][3] / m[1][1], c2 = m[2][3] / m[2][2];
  if (!(c2 > 0)) return;
  const double d = -c1 / (2 * c2);
  if (!(f[low] + d >= f[window.first] && f[low] + d <= f[window.last])) return;
  const double fitted = std::max(1.0, c0 + c1 * d + c2 * d * d);
  if (fitted > swr[low]) return;
  at_mhz = f[low] + d;
  value = fitted;
}

// The 2:1 band: the points about the minimum at SWR 2 or below, edges interpolated.
void BandAtTwo(const std::vector<double>& f, const std::vector<double>& swr, std::size_t low,
               MeasurementSummary& summary) {
  if (swr[low] > 2) return;
  std::size_t a = low, b = low;
  while (a > 0 && swr[a - 1] <= 2) --a;
  while (b + 1 < swr.size() && swr[b + 1] <= 2) ++b;
  auto edge = [&](std::size_t out, std::size_t in) {
    return f[out] + (2 - swr[out]) / (swr[in] - swr[out]) * (f[in] - f[out]);
  };
  if (a > 0) summary.band_low_mhz = edge(a - 1, a);
  if (b + 1 < swr.size()) summary.band_high_mhz = edge(b + 1, b);
}

// An SWR-only measurement resonates at its minimum, unless that lies at one of its ends.
void ResonanceAtMinimum(std::size_t low, std::size_t count, const std::string& range,
                        MeasurementSummary& summary) {
  if (low == 0 || low + 1 == count) {
    summary.miss = "the SWR falls toward the " + std::string(low == 0 ? "low" : "high") +
                   " end of " + range + ": the resonance lies " +
                   (low == 0 ? "below; sweep lower" : "above; sweep higher");
    return;
  }
  summary.resonance_mhz = summary.swr_min_mhz;
  summary.swr = summary.swr_min;
}

// The reactance rising through 0 nearest `near_mhz`: the point just below it.
std::optional<std::size_t> RisingCrossingNear(const std::vector<MeasuredPoint>& points,
                                              double near_mhz) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].z_ohm.imag() < 0 && points[i + 1].z_ohm.imag() >= 0) {
      if (!best || std::abs(points[i].mhz - near_mhz) < std::abs(points[*best].mhz - near_mhz))
        best = i;
    }
  }
  return best;
}

// Why a measurement whose reactance never rises through 0 holds no resonance.
std::string NoCrossingMiss(const std::vector<MeasuredPoint>& points, const std::string& range) {
  const bool all_above = std::all_of(points.begin(), points.end(),
                                     [](const MeasuredPoint& p) { return p.z_ohm.imag() >= 0; });
  const bool all_below = std::all_of(points.begin(), points.end(),
                                     [](const MeasuredPoint& p) { return p.z_ohm.imag() < 0; });
  if (all_above)
    return "the reactance is above 0 from " + range + ": the resonance lies below; sweep lower";
  if (all_below)
    return "the reactance is below 0 from " + range + ": the resonance lies above; sweep higher";
  return "the reactance crosses 0 only falling (an antiresonance) in " + range +
         ": sweep about the design frequency";
}

}  // namespace

MeasurementSummary Summarise(const Measurement& measurement, double z0_ohm, double near_mhz) {
  MeasurementSummary summary;
  const std::vector<MeasuredPoint>& points = measurement.points;
  summary.points = points.size();
  summary.swr_only = !measurement.has_impedance;
  if (points.empty()) return summary;
  summary.low_mhz = points.front().mhz;
  summary.high_mhz = points.back().mhz;

  std::vector<double> f, swr;
  for (const MeasuredPoint& point : points) {
    f.push_back(point.mhz);
    swr.push_back(measurement.has_impedance ? rf::Swr(point.z_ohm, z0_ohm) : point.swr);
    if (point.reflection > 1 || (measurement.has_impedance && point.z_ohm.real() < 0))
      summary.reflection_above_one = true;
  }
  const std::size_t low =
      static_cast<std::size_t>(std::min_element(swr.begin(), swr.end()) - swr.begin());
  FitMinimum(f, swr, low, summary.swr_min_mhz, summary.swr_min);
  BandAtTwo(f, swr, low, summary);

  const std::string range = MhzText(summary.low_mhz) + " to " + MhzText(summary.high_mhz) + " MHz";
  if (!measurement.has_impedance) {
    ResonanceAtMinimum(low, points.size(), range, summary);
    return summary;
  }
  const std::optional<std::size_t> best = RisingCrossingNear(points, near_mhz);
  if (!best) {
    summary.miss = NoCrossingMiss(points, range);
    return summary;
  }
  const Crossing crossing = FitCrossing(points, *best);
  summary.resonance_mhz = crossing.mhz;
  summary.r_ohm = crossing.r_ohm;
  summary.swr = rf::Swr({crossing.r_ohm, 0}, z0_ohm);
  return summary;
}

}  // namespace vortelan
