#include "check/engine/sweep_search.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "check/engine/run_together.hpp"
#include "rf/impedance.hpp"

namespace vortelan {

namespace {

constexpr int kMaxRefineSteps = 8;
constexpr int kMaxTrimProbes = 6;
constexpr double kTrimAim = 0.0002;        // where the trim stops probing
constexpr double kTrimTolerance = 0.0005;  // what it promises

// What is refined: the reactance's rising zero nearest FREQ, or an edge of the 2:1 band.
enum class Target { kResonance, kLowEdge, kHighEdge };

// The value whose sign change the target is: X, or SWR - 2.
double Level(Target target, rf::Impedance z, double z0_ohm) {
  return target == Target::kResonance ? z.imag() : rf::Swr(z, z0_ohm) - 2;
}

// The index of the lower of the two neighbours around the target.
std::optional<std::size_t> Bracket(Target target, const std::vector<rf::ImpedancePoint>& sorted,
                                   double freq_mhz, double z0_ohm) {
  if (target == Target::kResonance) return RisingCrossingNear(sorted, freq_mhz);
  std::optional<Band> band = SwrBand(sorted, z0_ohm, 2);
  if (!band) return std::nullopt;
  return target == Target::kLowEdge ? band->low_index - 1 : band->high_index;
}

// The impedance at mhz along cubics through the points around it: R and X are smooth
// where the SWR is not.
rf::Impedance SmoothImpedance(const std::vector<rf::ImpedancePoint>& sorted, double mhz) {
  return {CubicAt(sorted, mhz, [](const rf::ImpedancePoint& p) { return p.z_ohm.real(); }),
          CubicAt(sorted, mhz, [](const rf::ImpedancePoint& p) { return p.z_ohm.imag(); })};
}

// Where between sorted[lo] and sorted[lo + 1] the smooth curve's level crosses zero.
double SmoothZero(Target target, const std::vector<rf::ImpedancePoint>& sorted, std::size_t lo,
                  double z0_ohm) {
  double a = sorted[lo].mhz, b = sorted[lo + 1].mhz;
  const bool rising = Level(target, SmoothImpedance(sorted, a), z0_ohm) < 0;
  for (int i = 0; i < 60; ++i) {
    const double middle = (a + b) / 2;
    const bool below = Level(target, SmoothImpedance(sorted, middle), z0_ohm) < 0;
    (below == rising ? a : b) = middle;
  }
  return (a + b) / 2;
}

// The grid points to simulate next for a crossing estimated at e (in grid steps)
// between the simulated points ga and gb: the two around e, together, so that one
// round settles it unless the estimate they give moves into the next cell.
std::vector<int> NextGridPoints(int ga, int gb, double e) {
  const int cell = static_cast<int>(std::floor(e));
  std::vector<int> next;
  for (int g : {cell, cell + 1})
    if (g > ga && g < gb) next.push_back(g);
  return next;
}

// The points of the design scaled by `scale` that put the target between two
// neighbouring grid points.
SearchedSweep RefineTarget(Target target, const FineGrid& grid,
                           std::vector<rf::ImpedancePoint> sorted, double z0_ohm,
                           const Simulate& simulate, double scale = 1) {
  std::vector<rf::ImpedancePoint> added;
  for (int step = 0; step < kMaxRefineSteps; ++step) {
    std::optional<std::size_t> lo = Bracket(target, sorted, grid.freq_mhz(), z0_ohm);
    if (!lo) break;
    const int ga = static_cast<int>(std::lround(grid.Position(sorted[*lo].mhz)));
    const int gb = static_cast<int>(std::lround(grid.Position(sorted[*lo + 1].mhz)));
    if (gb - ga <= 1) break;
    std::vector<double> mhz;
    for (int g : NextGridPoints(ga, gb, grid.Position(SmoothZero(target, sorted, *lo, z0_ohm))))
      mhz.push_back(grid.Mhz(g));
    if (mhz.empty()) break;
    Result<Simulated> simulated = simulate(scale, mhz);
    if (!simulated) return simulated.failure();
    if (!simulated->unmodelled.empty()) break;
    for (std::size_t i = 0; i < mhz.size(); ++i) {
      const rf::ImpedancePoint point{mhz[i], simulated->impedances[i]};
      sorted.push_back(point);
      added.push_back(point);
    }
    sorted = SortedSweep(std::move(sorted));
  }
  return added;
}

}  // namespace

std::vector<double> CoarseFrequencies(const FineGrid& grid) {
  std::vector<double> mhz;
  for (int g = 0; g <= FineGrid::kLast; g += grid.coarse_stride()) mhz.push_back(grid.Mhz(g));
  return mhz;
}

SearchedSweep RefineSweep(const FineGrid& grid, std::vector<rf::ImpedancePoint> coarse,
                          double z0_ohm, const Simulate& simulate) {
  std::vector<rf::ImpedancePoint> all = SortedSweep(std::move(coarse));
  const Target targets[] = {Target::kResonance, Target::kLowEdge, Target::kHighEdge};
  // What one target's points show can move another (the points at the resonance may be
  // the first at SWR 2 or under, so that the band appears): once more with them all.
  for (int pass = 0; pass < 3; ++pass) {
    SearchedSweep refined[3] = {Failure{}, Failure{}, Failure{}};
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 3; ++i) {
      jobs.push_back(
          [&, i] { refined[i] = RefineTarget(targets[i], grid, all, z0_ohm, simulate); });
    }
    RunTogether(jobs);
    bool added = false;
    for (SearchedSweep& part : refined) {
      if (!part) return part.failure();
      added = added || !part->empty();
      all.insert(all.end(), part->begin(), part->end());
    }
    all = SortedSweep(std::move(all));
    if (!added) break;
  }
  return all;
}

std::vector<rf::ImpedancePoint> GridCurve(const FineGrid& grid,
                                          const std::vector<rf::ImpedancePoint>& sorted) {
  if (sorted.size() < 4) return sorted;
  std::vector<rf::ImpedancePoint> curve;
  auto next = sorted.begin();
  for (int g = 0; g <= FineGrid::kLast; ++g) {
    const double mhz = grid.Mhz(g);
    while (next != sorted.end() && next->mhz < mhz * (1 - 1e-9)) ++next;
    if (next != sorted.end() && std::abs(next->mhz - mhz) <= 1e-9 * mhz) {
      curve.push_back(*next);
    } else if (mhz > sorted.front().mhz && mhz < sorted.back().mhz) {
      curve.push_back({mhz, SmoothImpedance(sorted, mhz)});
    }
  }
  return curve;
}

std::optional<SmoothCrossing> SmoothResonance(const std::vector<rf::ImpedancePoint>& sorted,
                                              double mhz) {
  std::optional<std::size_t> lo = RisingCrossingNear(sorted, mhz);
  if (!lo) return std::nullopt;
  const double zero = SmoothZero(Target::kResonance, sorted, *lo, 50);
  const double h = 1e-4 * zero;
  const double slope =
      (SmoothImpedance(sorted, zero + h).imag() - SmoothImpedance(sorted, zero - h).imag()) /
      (2 * h);
  return SmoothCrossing{zero, slope};
}

Result<TrimSearch> SearchTrim(const FineGrid& grid, const std::vector<rf::ImpedancePoint>& sweep,
                              double exponent, const Simulate& simulate) {
  TrimSearch trim;
  const double f = grid.freq_mhz();
  std::optional<SmoothCrossing> crossing = SmoothResonance(sweep, f);
  auto at_freq = std::find_if(sweep.begin(), sweep.end(), [&](const rf::ImpedancePoint& p) {
    return std::abs(p.mhz - f) <= 1e-9 * f;
  });
  if (!crossing || !(crossing->slope > 0) || at_freq == sweep.end()) return trim;

  // A design that resonates at FREQ is the design as drawn seen at frequencies
  // stretched by resonance / FREQ, so its reactance's slope there is the design's at
  // its own resonance stretched likewise.
  const double slope = crossing->slope * crossing->mhz / f;
  double scale = std::pow(f / crossing->mhz, 1 / exponent);
  double scale_before = 1, x_before = at_freq->z_ohm.imag();
  double best_offset = 1;
  for (int probe = 0; probe < kMaxTrimProbes; ++probe) {
    Result<Simulated> simulated = simulate(scale, {f});
    if (!simulated) return simulated.failure();
    if (!simulated->unmodelled.empty()) {
      // The design as given stands; only its trim cannot be modelled.
      if (best_offset <= kTrimTolerance) break;
      trim.scale.reset();
      trim.no_trim = "trimmed, " + simulated->unmodelled;
      return trim;
    }
    const rf::Impedance z = simulated->impedances.front();
    const double resonance = f - z.imag() / slope;
    const double offset = std::abs(resonance / f - 1);
    if (offset < best_offset) {
      best_offset = offset;
      trim.scale = scale;
      trim.at_freq = {f, z};
      trim.resonance_mhz = resonance;
    }
    if (offset <= kTrimAim) break;
    // A secant through the reactance at FREQ of the last two designs; where it cannot
    // be drawn, a step by the exponent.
    double next = scale * std::pow(f / resonance, 1 / exponent);
    if (z.imag() != x_before) {
      const double secant = scale - z.imag() * (scale - scale_before) / (z.imag() - x_before);
      if (secant > 0 && std::abs(secant / scale - 1) < 0.2) next = secant;
    }
    scale_before = scale;
    x_before = z.imag();
    scale = next;
  }
  if (best_offset > kTrimTolerance) {
    return CheckFailure{
        "the trim did not bring the resonance within 0.05 % of the design frequency", 1};
  }
  return trim;
}

Result<std::optional<Band>> SearchTrimmedBand(const FineGrid& grid, double scale,
                                              const rf::ImpedancePoint& at_freq,
                                              const Band& predicted, double z0_ohm,
                                              const Simulate& simulate) {
  const std::optional<Band> none;
  if (!(rf::Swr(at_freq.z_ohm, z0_ohm) <= 2)) return none;
  std::optional<CheckFailure> failure;
  std::vector<rf::ImpedancePoint> sorted = {at_freq};
  constexpr int kFreqPoint = FineGrid::kLast / 2;
  // Simulates the grid points not yet in the sweep; false once that fails.
  auto add = [&](std::vector<int> points) {
    std::vector<double> mhz;
    for (int g : points) {
      const double f = grid.Mhz(g);
      if (std::none_of(sorted.begin(), sorted.end(), [&](const rf::ImpedancePoint& p) {
            return std::abs(p.mhz - f) <= 1e-9 * f;
          }))
        mhz.push_back(f);
    }
    if (mhz.empty()) return true;
    Result<Simulated> simulated = simulate(scale, mhz);
    if (!simulated) failure = simulated.failure();
    if (!simulated || !simulated->unmodelled.empty()) return false;
    for (std::size_t i = 0; i < mhz.size(); ++i)
      sorted.push_back({mhz[i], simulated->impedances[i]});
    sorted = SortedSweep(std::move(sorted));
    return true;
  };
  // Three grid steps about each predicted edge, inside the sweep and off FREQ.
  const double low = grid.Position(predicted.low_mhz), high = grid.Position(predicted.high_mhz);
  const int low_cell = std::clamp(static_cast<int>(std::floor(low)), 1, kFreqPoint - 2);
  const int high_cell =
      std::clamp(static_cast<int>(std::floor(high)), kFreqPoint + 1, FineGrid::kLast - 2);
  if (!add({low_cell - 1, low_cell + 2, high_cell - 1, high_cell + 2})) {
    if (failure) return *failure;
    return none;
  }
  // An end still under 2:1 moves out, each step twice the last, until the sweep ends.
  for (int step = 4; step <= 2 * FineGrid::kLast; step *= 2) {
    std::vector<int> points;
    const int first = static_cast<int>(std::lround(grid.Position(sorted.front().mhz)));
    const int last = static_cast<int>(std::lround(grid.Position(sorted.back().mhz)));
    if (rf::Swr(sorted.front().z_ohm, z0_ohm) <= 2 && first > 0)
      points.push_back(std::max(0, first - step));
    if (rf::Swr(sorted.back().z_ohm, z0_ohm) <= 2 && last < FineGrid::kLast)
      points.push_back(std::min(FineGrid::kLast, last + step));
    if (points.empty()) break;
    if (!add(points)) {
      if (failure) return *failure;
      return none;
    }
  }
  for (Target target : {Target::kLowEdge, Target::kHighEdge}) {
    SearchedSweep refined = RefineTarget(target, grid, sorted, z0_ohm, simulate, scale);
    if (!refined) return refined.failure();
    sorted.insert(sorted.end(), refined->begin(), refined->end());
    sorted = SortedSweep(std::move(sorted));
  }
  return SwrBand(sorted, z0_ohm, 2);
}

}  // namespace vortelan
