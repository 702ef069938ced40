#include "check/engine/sweep_analysis.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rf/impedance.hpp"

namespace vortelan {
namespace {

std::vector<rf::ImpedancePoint> Sweep(std::initializer_list<std::pair<double, double>> mhz_x,
                                      double r = 50) {
  std::vector<rf::ImpedancePoint> points;
  for (auto [mhz, x] : mhz_x) points.push_back({mhz, {r, x}});
  return points;
}

TEST(SweepAnalysis, SwrOnTheLine) {
  const struct {
    rf::Impedance z;
    double z0, swr;
  } cases[] = {
      {{50, 0}, 50, 1},   {{100, 0}, 50, 2},     {{25, 0}, 50, 2},
      {{75, 0}, 75, 1},   {{50, 50}, 50, 2.618}, {{0, 0}, 50, 1e6},  // a short: total reflection
      {{0, 30}, 50, 1e6},
  };
  for (const auto& c : cases) EXPECT_NEAR(rf::Swr(c.z, c.z0), c.swr, 1e-3) << c.z;
}

TEST(SweepAnalysis, TheRisingCrossingNearestTheFrequency) {
  // Rising at 10.5 and 13.5, falling at 12.5 (an anti-resonance): 13.5 is nearer 13.2,
  // and the falling one is never taken.
  std::vector<rf::ImpedancePoint> sweep =
      Sweep({{10, -10}, {11, 10}, {12, 20}, {13, -20}, {14, 20}});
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
  std::vector<rf::ImpedancePoint> sorted = SortedSweep(Sweep({{3, 1}, {1, 1}, {2, 1}, {1, 7}}));
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_DOUBLE_EQ(sorted[0].mhz, 1);
  EXPECT_DOUBLE_EQ(sorted[0].z_ohm.imag(), 7);  // the later one
  EXPECT_DOUBLE_EQ(sorted[2].mhz, 3);
}

TEST(SweepAnalysis, TheTwoToOneBandInsideTheSweep) {
  // R 50 ohm: SWR 2 at |X| = 35.36; edges interpolated between the points.
  std::vector<rf::ImpedancePoint> sweep =
      Sweep({{10, -80}, {11, -40}, {12, 0}, {13, 30}, {14, 60}});
  std::optional<Band> band = SwrBand(sweep, 50, 2);
  ASSERT_TRUE(band);
  EXPECT_GT(band->low_mhz, 11);
  EXPECT_LT(band->low_mhz, 11.2);
  EXPECT_GT(band->high_mhz, 13);
  EXPECT_LT(band->high_mhz, 14);
  EXPECT_EQ(band->low_index, 2u);
  EXPECT_EQ(band->high_index, 3u);
  // Running off an end of the sweep, or never reaching 2:1: no band.
  EXPECT_FALSE(SwrBand(Sweep({{10, 0}, {11, 10}, {12, 60}}), 50, 2));
  EXPECT_FALSE(SwrBand(Sweep({{10, -60}, {11, 0}, {12, 60}}, 120), 50, 2));
}

// Front cut at phi 0, back at 180, by theta; each point's field squared where given.
std::vector<PatternPoint> Cuts(std::vector<std::vector<double>> front,
                               std::vector<std::vector<double>> back) {
  std::vector<PatternPoint> pattern;
  for (const auto& p : front) pattern.push_back({p[0], 0, p[1], p.size() > 2 ? p[2] : 0});
  for (const auto& p : back) pattern.push_back({p[0], 180, p[1], p.size() > 2 ? p[2] : 0});
  return pattern;
}

TEST(SweepAnalysis, BeamFiguresAtTheTruePeakOfTheFrontCut) {
  // A free-space beam: four equal two-decimal gains about the horizon; the field columns
  // (symmetric about theta 90) put the peak on the horizon, not at the first of the tie.
  std::optional<BeamFigures> flat =
      BeamFiguresOf(Cuts({{87, 7.79, 3.0373},
                          {88, 7.79, 3.0391},
                          {89, 7.79, 3.0399},
                          {90, 7.79, 3.0401},
                          {91, 7.79, 3.0399},
                          {92, 7.78, 3.0391}},
                         {{89, -11.7, 0.0337}, {90, -11.7, 0.0337}, {91, -11.7, 0.0337}}));
  ASSERT_TRUE(flat);
  EXPECT_NEAR(flat->elevation_deg, 0, 1e-9);
  EXPECT_NEAR(flat->front_to_back_db, 10 * std::log10(3.0401 / 0.0337), 1e-9);

  // Without field columns: a run of equal gains gives its centre.
  std::optional<BeamFigures> tie =
      BeamFiguresOf(Cuts({{60, 9.0}, {70, 11.2}, {80, 11.2}, {90, 8.0}}, {{70, -7}, {80, -9}}));
  ASSERT_TRUE(tie);
  EXPECT_DOUBLE_EQ(tie->elevation_deg, 15);
  EXPECT_DOUBLE_EQ(tie->gain_dbi, 11.2);
  EXPECT_DOUBLE_EQ(tie->front_to_back_db, 11.2 + 8);  // the back at 75: -8 dB between its two

  // A lone maximum: the vertex of the parabola through it and its neighbours.
  std::optional<BeamFigures> peak =
      BeamFiguresOf(Cuts({{60, 9.0}, {70, 10.0}, {80, 7.0}}, {{60, -5}, {70, -5}}));
  ASSERT_TRUE(peak);
  EXPECT_NEAR(peak->elevation_deg, 90 - 67.5, 1e-9);
  EXPECT_NEAR(peak->gain_dbi, 10.125, 1e-9);
  EXPECT_FALSE(BeamFiguresOf({}));
}

// The front's elevation at its own angle, the back's mirrored about the zenith, and
// what lies below the horizon (free space) wrapped to the lower half of the circle.
TEST(SweepAnalysis, ElevationCutIsOneCircleSortedByAngle) {
  const std::vector<CutPoint> cut =
      ElevationCut(Cuts({{100, 1.0}, {30, 5.0}}, {{30, -2.0}, {100, -4.0}}));
  const double angles[] = {60, 120, 190, 350};
  const double gains[] = {5.0, -2.0, -4.0, 1.0};
  ASSERT_EQ(cut.size(), 4u);
  for (std::size_t i = 0; i < cut.size(); ++i) {
    EXPECT_DOUBLE_EQ(cut[i].angle_deg, angles[i]) << i;
    EXPECT_DOUBLE_EQ(cut[i].gain_dbi, gains[i]) << i;
  }
}

}  // namespace
}  // namespace vortelan
