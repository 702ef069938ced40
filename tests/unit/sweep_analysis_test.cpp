#include "check/engine/sweep_analysis.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vortelan {
namespace {

std::vector<SweepPoint> Sweep(std::initializer_list<std::pair<double, double>> mhz_x,
                              double r = 50) {
  std::vector<SweepPoint> points;
  for (auto [mhz, x] : mhz_x) points.push_back({mhz, r, x, Swr({r, x}, 50)});
  return points;
}

TEST(SweepAnalysis, SwrOnTheLine) {
  const struct {
    Impedance z;
    double z0, swr;
  } cases[] = {
      {{50, 0}, 50, 1},   {{100, 0}, 50, 2},     {{25, 0}, 50, 2},
      {{75, 0}, 75, 1},   {{50, 50}, 50, 2.618}, {{0, 0}, 50, 1e6},  // a short: total reflection
      {{0, 30}, 50, 1e6},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Swr(c.z, c.z0), c.swr, 1e-3) << c.z.r_ohm << " " << c.z.x_ohm;
}

TEST(SweepAnalysis, TheRisingCrossingNearestTheFrequency) {
  // Rising at 10.5 and 13.5, falling at 12.5 (an anti-resonance): 13.5 is nearer 13.2,
  // and the falling one is never taken.
  std::vector<SweepPoint> sweep = Sweep({{10, -10}, {11, 10}, {12, 20}, {13, -20}, {14, 20}});
  auto lo = RisingCrossingNear(sweep, 13.2);
  ASSERT_TRUE(lo);
  EXPECT_EQ(*lo, 3u);
  EXPECT_DOUBLE_EQ(CrossingMhz(sweep, *lo), 13.5);
  EXPECT_EQ(*RisingCrossingNear(sweep, 10), 0u);
  EXPECT_DOUBLE_EQ(CrossingMhz(sweep, 0), 10.5);
  // Zero itself counts as reached; no crossing at all is none.
  EXPECT_DOUBLE_EQ(CrossingMhz(Sweep({{1, -4}, {2, 0}}), 0), 2);
  EXPECT_FALSE(RisingCrossingNear(Sweep({{1, 5}, {2, 10}, {3, 20}}), 2));
}

TEST(SweepAnalysis, SortedSweepKeepsOnePointPerFrequency) {
  std::vector<SweepPoint> sorted = SortedSweep(Sweep({{3, 1}, {1, 1}, {2, 1}, {1, 7}}));
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_DOUBLE_EQ(sorted[0].mhz, 1);
  EXPECT_DOUBLE_EQ(sorted[0].x_ohm, 7);  // the later one
  EXPECT_DOUBLE_EQ(sorted[2].mhz, 3);
}

TEST(SweepAnalysis, TheTwoToOneBandInsideTheSweep) {
  // R 50 ohm: SWR 2 at |X| = 35.36; edges interpolated between the points.
  std::vector<SweepPoint> sweep = Sweep({{10, -80}, {11, -40}, {12, 0}, {13, 30}, {14, 60}});
  std::optional<Band> band = SwrBand(sweep, 2);
  ASSERT_TRUE(band);
  EXPECT_GT(band->low_mhz, 11);
  EXPECT_LT(band->low_mhz, 11.2);
  EXPECT_GT(band->high_mhz, 13);
  EXPECT_LT(band->high_mhz, 14);
  EXPECT_EQ(band->low_index, 2u);
  EXPECT_EQ(band->high_index, 3u);
  // Running off an end of the sweep, or never reaching 2:1: no band.
  EXPECT_FALSE(SwrBand(Sweep({{10, 0}, {11, 10}, {12, 60}}), 2));
  EXPECT_FALSE(SwrBand(Sweep({{10, -60}, {11, 0}, {12, 60}}, 120), 2));
}

TEST(SweepAnalysis, BeamFiguresFromTheCutsAtPhiZeroAndHalfTurn) {
  std::vector<PatternPoint> pattern = {{60, 0, 9.5},  {70, 0, 11.2},   {80, 0, 8.0},
                                       {60, 180, -4}, {70, 180, -7.1}, {80, 180, -2}};
  std::optional<BeamFigures> beam = BeamFiguresOf(pattern);
  ASSERT_TRUE(beam);
  EXPECT_DOUBLE_EQ(beam->gain_dbi, 11.2);
  EXPECT_DOUBLE_EQ(beam->elevation_deg, 20);
  EXPECT_DOUBLE_EQ(beam->front_to_back_db, 18.3);
  EXPECT_FALSE(BeamFiguresOf({}));
}

}  // namespace
}  // namespace vortelan
