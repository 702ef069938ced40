#pragma once
// Where a check simulates its design: a coarse pass over FREQ ±10 %, then only the
// points of the full 0.1 % grid that its answers come from (the two around the
// reactance's zero and the two around each 2:1 edge), and the trim's probes. The
// simulator is a function, so the search is tested against impedances of a formula.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/engine/check_report.hpp"
#include "check/engine/sweep_analysis.hpp"

namespace vortelan {

// The full sweep's grid: FREQ x (0.9 + 0.001 g), g = 0..200.
// A coarse pass simulates every `coarse_stride`-th point of it first.
class FineGrid {
 public:
  static constexpr int kLast = 200;
  FineGrid(double freq_mhz, int coarse_stride)
      : freq_mhz_(freq_mhz), coarse_stride_(coarse_stride) {}
  double Mhz(int g) const { return freq_mhz_ * (900 + g) / 1000; }
  int coarse_stride() const { return coarse_stride_; }
  // Where mhz lies on the grid, in grid steps (fractional).
  double Position(double mhz) const { return (mhz / freq_mhz_ - 0.9) * 1000; }
  double freq_mhz() const { return freq_mhz_; }

 private:
  double freq_mhz_;
  int coarse_stride_;
};

// The impedances of the design scaled by `scale` (1: as designed) at each frequency, in
// their order, or why that scale cannot be modelled (a trim that would reach into the
// ground); a run's failure is the Result's. Called from several threads at once.
struct Simulated {
  std::vector<rf::Impedance> impedances;
  std::string unmodelled = {};
};
using Simulate = std::function<Result<Simulated>(double scale, const std::vector<double>& mhz)>;

// A sweep found by the search: sorted, the coarse points and the refinements.
using SearchedSweep = Result<std::vector<rf::ImpedancePoint>>;

// The coarse pass: every coarse_stride-th grid point, FREQ among them (the stride
// divides 100).
std::vector<double> CoarseFrequencies(const FineGrid& grid);

// Simulates the grid points that put a simulated neighbour on each side of the
// resonance nearest FREQ and of both 2:1 edges, so that they come out as a full sweep
// finds them. Each of the three is refined on a thread of its own; where one's points
// move another (a band that only they show), that one goes on.
SearchedSweep RefineSweep(const FineGrid& grid, std::vector<rf::ImpedancePoint> coarse,
                          double z0_ohm, const Simulate& simulate);

// The sweep at every grid point: the simulated points, and between them R and X from
// the cubics about each (SWR from them: a cubic through the SWR itself cannot follow
// its sharp minimum between points 2 % apart).
std::vector<rf::ImpedancePoint> GridCurve(const FineGrid& grid,
                                          const std::vector<rf::ImpedancePoint>& sorted);

// The scale that brings the resonance to within 0.02 % of FREQ (else, after the last
// probe, within 0.05 %), each probe one simulation at FREQ: the first scaled from the
// resonance as the sweep places it, as if it went as scale^exponent; the later ones by
// a secant through the reactance at FREQ of the last two. None when the sweep has no
// resonance near FREQ.
struct TrimSearch {
  std::optional<double> scale;
  rf::ImpedancePoint at_freq;  // the trimmed design at FREQ
  double resonance_mhz = 0;    // from its reactance there and the sweep's slope
  std::string no_trim;         // why there is none though the sweep has a resonance
};
Result<TrimSearch> SearchTrim(const FineGrid& grid, const std::vector<rf::ImpedancePoint>& sweep,
                              double exponent, const Simulate& simulate);

// The 2:1 band of the design scaled by `scale` (the trim), whose point at FREQ is
// `at_freq`: simulated at a few grid points about the edges `predicted` (the designed
// band moved as the trim moved the resonance), moved out where they are still under
// 2:1, then refined as the designed edges are, so that the edges are those of a full
// sweep of the trimmed design. None when FREQ itself is above 2:1, the band runs off
// the sweep or a point cannot be modelled.
Result<std::optional<Band>> SearchTrimmedBand(const FineGrid& grid, double scale,
                                              const rf::ImpedancePoint& at_freq,
                                              const Band& predicted, double z0_ohm,
                                              const Simulate& simulate);

// The rising zero of the reactance nearest mhz, placed by cubic interpolation of the
// points around it, and the reactance's slope there (ohm per MHz).
struct SmoothCrossing {
  double mhz = 0;
  double slope = 0;
};
std::optional<SmoothCrossing> SmoothResonance(const std::vector<rf::ImpedancePoint>& sorted,
                                              double mhz);

}  // namespace vortelan
