#include "check/engine/sweep_search.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

#include "rf/impedance.hpp"

namespace vortelan {
namespace {

constexpr double kFreq = 14.2;

// A series-resonant antenna whose resonance goes as scale^exponent: R rises through
// resonance, X = reactance * (w - 1/w) with w the frequency over the resonance.
struct Antenna {
  double resonance_mhz = kFreq;
  double reactance_ohm = 600;
  double exponent = -1;

  double ResonanceAt(double scale) const { return resonance_mhz * std::pow(scale, exponent); }
  rf::Impedance At(double scale, double mhz) const {
    const double w = mhz / ResonanceAt(scale);
    return {50 + 30 * (w - 1), reactance_ohm * (w - 1 / w)};
  }
};

// The antenna as a simulator that counts what it is asked for.
struct Counted {
  Antenna antenna;
  std::atomic<int> frequencies{0};
  std::atomic<int> calls{0};

  Simulate simulate() {
    return [this](double scale, const std::vector<double>& mhz) {
      ++calls;
      frequencies += static_cast<int>(mhz.size());
      Simulated simulated;
      for (double f : mhz) simulated.impedances.push_back(antenna.At(scale, f));
      return Result<Simulated>(simulated);
    };
  }
};

std::vector<rf::ImpedancePoint> Swept(const Antenna& antenna, const FineGrid& grid, int stride) {
  std::vector<rf::ImpedancePoint> points;
  for (int g = 0; g <= FineGrid::kLast; g += stride) {
    points.push_back({grid.Mhz(g), antenna.At(1, grid.Mhz(g))});
  }
  return points;
}

// The refined sweep gives the resonance and the 2:1 edges of the full 0.1 % sweep, to
// the last bit, wherever they fall between its points 2 % apart.
TEST(RefineSweep, AnswersAsTheFullSweepDoes) {
  const FineGrid grid(kFreq, 20);
  const struct {
    const char* what;
    Antenna antenna;
  } cases[] = {
      {"2.65 % above", {kFreq * 1.0265}},
      {"1.77 % below", {kFreq * (1 - 0.0177)}},
      {"on a coarse point", {grid.Mhz(110)}},
      {"just past a grid point", {grid.Mhz(127) * 1.000002}},
      {"just short of a grid point", {grid.Mhz(83) * 0.999998}},
      {"half way between grid points", {(grid.Mhz(93) + grid.Mhz(94)) / 2}},
      {"a narrow band", {kFreq * 1.004, 3000}},
      {"a band between two coarse points", {kFreq * 1.004, 6000}},
  };
  for (const auto& c : cases) {
    Counted counted{c.antenna};
    const std::vector<rf::ImpedancePoint> full = Swept(c.antenna, grid, 1);
    SearchedSweep refined = RefineSweep(grid, Swept(c.antenna, grid, 20), 50, counted.simulate());
    ASSERT_TRUE(refined) << c.what << ": " << refined.error();
    const std::vector<rf::ImpedancePoint>& read = *refined;
    auto full_lo = RisingCrossingNear(full, kFreq);
    auto lo = RisingCrossingNear(read, kFreq);
    ASSERT_TRUE(full_lo && lo) << c.what;
    EXPECT_EQ(CrossingMhz(read, *lo), CrossingMhz(full, *full_lo)) << c.what;
    std::optional<Band> full_band = SwrBand(full, 50, 2), band = SwrBand(read, 50, 2);
    ASSERT_TRUE(full_band && band) << c.what;
    EXPECT_EQ(band->low_mhz, full_band->low_mhz) << c.what;
    EXPECT_EQ(band->high_mhz, full_band->high_mhz) << c.what;
    // Two grid points for each of the three, two more for one whose estimate they move
    // into the next cell.
    EXPECT_LE(counted.frequencies, 8) << c.what;
  }
}

// The pictures' curve: every grid point, the simulated ones as simulated, the others
// near the antenna's own SWR, also at a narrow band's sharp minimum between points.
TEST(GridCurve, FollowsTheSwrBetweenTheSimulatedPoints) {
  const FineGrid grid(kFreq, 20);
  for (const Antenna& antenna : {Antenna{kFreq * 1.0265}, Antenna{kFreq * 1.004, 3000}}) {
    Counted counted{antenna};
    SearchedSweep refined = RefineSweep(grid, Swept(antenna, grid, 20), 50, counted.simulate());
    ASSERT_TRUE(refined) << refined.error();
    const std::vector<rf::ImpedancePoint> curve = GridCurve(grid, *refined);
    const std::vector<rf::ImpedancePoint> full = Swept(antenna, grid, 1);
    ASSERT_EQ(curve.size(), full.size());
    for (std::size_t g = 0; g < full.size(); ++g) {
      EXPECT_DOUBLE_EQ(curve[g].mhz, full[g].mhz);
      const double full_swr = rf::Swr(full[g].z_ohm, 50);
      EXPECT_NEAR(rf::Swr(curve[g].z_ohm, 50), full_swr, 0.01 * full_swr) << "grid point " << g;
    }
    for (const rf::ImpedancePoint& point : *refined) {
      const std::size_t g = static_cast<std::size_t>(std::lround(grid.Position(point.mhz)));
      EXPECT_EQ(curve[g].z_ohm, point.z_ohm) << "grid point " << g;
    }
  }
}

TEST(RefineSweep, NothingToRefineWithoutAResonanceOrA21Band) {
  const FineGrid grid(kFreq, 20);
  Counted counted{{kFreq * 2}};  // far above the sweep: X < 0 all through, SWR high
  SearchedSweep refined =
      RefineSweep(grid, Swept(counted.antenna, grid, 20), 50, counted.simulate());
  ASSERT_TRUE(refined) << refined.error();
  EXPECT_EQ(refined->size(), 11u);
  EXPECT_EQ(counted.calls, 0);
}

// A trim whose first step (by the exponent it is given) misses: the secant's second
// probe lands it, and the resonance it reports is the trimmed antenna's. Given the
// antenna's own exponent, the first probe lands.
TEST(SearchTrim, ReachesFreqWithinTwoProbesWhateverTheExponent) {
  const FineGrid grid(kFreq, 20);
  for (double exponent : {-1.0, -1.12, -0.9}) {
    for (double offset : {0.0265, -0.0177, 0.045}) {
      Counted counted{{kFreq * (1 + offset), 600, exponent}};
      Result<TrimSearch> searched =
          SearchTrim(grid, SortedSweep(Swept(counted.antenna, grid, 20)), -1, counted.simulate());
      ASSERT_TRUE(searched) << searched.error();
      const TrimSearch& trim = *searched;
      ASSERT_TRUE(trim.scale) << exponent << " " << offset;
      const double reached = counted.antenna.ResonanceAt(*trim.scale);
      EXPECT_LE(std::abs(reached / kFreq - 1), 0.0002) << exponent << " " << offset;
      EXPECT_NEAR(trim.resonance_mhz / reached, 1, 2e-5) << exponent << " " << offset;
      EXPECT_EQ(trim.at_freq.mhz, kFreq);
      EXPECT_LE(counted.calls, 2) << exponent << " " << offset;

      Counted knowing{counted.antenna};
      SearchTrim(grid, SortedSweep(Swept(knowing.antenna, grid, 20)), exponent, knowing.simulate());
      EXPECT_EQ(knowing.calls, 1) << exponent << " " << offset;
    }
  }
}

TEST(SearchTrim, NoTrimWithoutAResonanceAndAFailureIsPassedOn) {
  const FineGrid grid(kFreq, 20);
  Counted far{{kFreq * 2}};
  Result<TrimSearch> none = SearchTrim(grid, Swept(far.antenna, grid, 20), -1, far.simulate());
  ASSERT_TRUE(none) << none.error();
  EXPECT_FALSE(none->scale);
  EXPECT_EQ(far.calls, 0);

  const Antenna antenna{kFreq * 1.02};
  Simulate failing = [](double, const std::vector<double>&) {
    return Result<Simulated>(CheckFailure{"nec2c failed", 1});
  };
  Result<TrimSearch> trim = SearchTrim(grid, Swept(antenna, grid, 20), -1, failing);
  ASSERT_FALSE(trim);
  EXPECT_EQ(trim.error(), "nec2c failed");
  SearchedSweep refined = RefineSweep(grid, Swept(antenna, grid, 20), 50, failing);
  ASSERT_FALSE(refined);
  EXPECT_EQ(refined.error(), "nec2c failed");
}

// The trimmed design's 2:1 edges are those of its full sweep, to the last bit, from a
// prediction that is right, off to either side, or far too narrow; none where FREQ is
// above 2:1 or the band runs off the sweep, and a failure is passed on.
TEST(SearchTrimmedBand, FindsTheFullSweepsEdgesFromAnyPrediction) {
  const FineGrid grid(kFreq, 20);
  // As drawn it resonates 3 % low; trimmed by 0.97 it resonates at FREQ.
  const Antenna drawn{kFreq * 0.97, 600, -1};
  const Antenna trimmed{drawn.ResonanceAt(0.97), 600, -1};
  const std::vector<rf::ImpedancePoint> full = Swept(trimmed, grid, 1);
  const std::optional<Band> band = SwrBand(full, 50, 2);
  ASSERT_TRUE(band);
  const rf::ImpedancePoint at_freq = full[100];
  const struct {
    const char* what;
    Band predicted;
  } cases[] = {
      {"right", *band},
      {"1.5 % high", {band->low_mhz * 1.015, band->high_mhz * 1.015}},
      {"1 % low", {band->low_mhz * 0.99, band->high_mhz * 0.99}},
      {"far too narrow", {kFreq * 0.999, kFreq * 1.001}},
  };
  for (const auto& c : cases) {
    Counted counted{drawn};
    Result<std::optional<Band>> search =
        SearchTrimmedBand(grid, 0.97, at_freq, c.predicted, 50, counted.simulate());
    ASSERT_TRUE(search) << c.what << ": " << search.error();
    ASSERT_TRUE(*search) << c.what;
    EXPECT_EQ((*search)->low_mhz, band->low_mhz) << c.what;
    EXPECT_EQ((*search)->high_mhz, band->high_mhz) << c.what;
    EXPECT_LE(counted.frequencies, 24) << c.what;
  }

  Counted counted{drawn};
  rf::ImpedancePoint mismatched = at_freq;
  mismatched.z_ohm = {125, 0};  // SWR 2.5
  EXPECT_FALSE(*SearchTrimmedBand(grid, 0.97, mismatched, *band, 50, counted.simulate()));
  EXPECT_EQ(counted.calls, 0);
  // A broad resonance whose 2:1 range is wider than the sweep.
  Counted broad{{kFreq * 0.97, 30, -1}};
  const rf::ImpedancePoint broad_at_freq =
      Swept({broad.antenna.ResonanceAt(0.97), 30, -1}, grid, 1)[100];
  EXPECT_FALSE(*SearchTrimmedBand(grid, 0.97, broad_at_freq, *band, 50, broad.simulate()));
  Simulate failing = [](double, const std::vector<double>&) {
    return Result<Simulated>(CheckFailure{"nec2c failed", 1});
  };
  Result<std::optional<Band>> failed = SearchTrimmedBand(grid, 0.97, at_freq, *band, 50, failing);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "nec2c failed");
}

}  // namespace
}  // namespace vortelan
