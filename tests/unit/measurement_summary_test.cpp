#include "measure/measurement_summary.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vortelan {
namespace {

// A series RLC resonant at f0 with R 60 ohms and a Q of 10, sampled in 0.1 % steps from
// `from` to `to` times f0, with `noise` ohms of a fixed pseudo-random scatter on R and X.
Measurement Rlc(double f0, double from, double to, double noise = 0) {
  Measurement m;
  m.source = "rlc";
  const double r = 60, q = 10;
  unsigned state = 12345;
  for (double k = from; k <= to + 1e-9; k += 0.001) {
    const double f = f0 * k;
    const double x = q * r * (f / f0 - f0 / f);
    state = state * 1103515245u + 12345u;
    const double e1 = (static_cast<double>(state >> 8 & 0xffff) / 65535 - 0.5) * 2 * noise;
    state = state * 1103515245u + 12345u;
    const double e2 = (static_cast<double>(state >> 8 & 0xffff) / 65535 - 0.5) * 2 * noise;
    m.points.push_back({{f, {r + e1, x + e2}}, 0, 0});
  }
  return m;
}

TEST(MeasurementSummary, ResonanceSwrMinimumAndBandOfAClean) {
  const MeasurementSummary s = Summarise(Rlc(14.2, 0.95, 1.05), 50, 14.2);
  ASSERT_TRUE(s.resonance_mhz);
  EXPECT_NEAR(*s.resonance_mhz, 14.2, 1e-4);
  EXPECT_NEAR(s.r_ohm, 60, 1e-6);
  EXPECT_NEAR(s.swr, 1.2, 1e-9);
  EXPECT_NEAR(s.swr_min_mhz, 14.2, 0.002);
  EXPECT_NEAR(s.swr_min, 1.2, 1e-3);
  // SWR 2 on 50 ohms with R 60: |X| = 37.4 ohms, i.e. f/f0 - f0/f = +-0.0624.
  ASSERT_TRUE(s.band_low_mhz && s.band_high_mhz);
  EXPECT_NEAR(*s.band_high_mhz - *s.band_low_mhz, 14.2 * 0.0624, 0.003);
  EXPECT_FALSE(s.reflection_above_one);
  EXPECT_EQ(s.points, 101u);
}

TEST(MeasurementSummary, NoiseDoesNotMoveTheResonance) {
  // 3 ohms of scatter against a reactance that moves 1.2 ohms a step: the plain
  // crossing lands steps away, the fit within a fraction of one.
  for (double noise : {1.0, 3.0}) {
    const MeasurementSummary s = Summarise(Rlc(14.2, 0.95, 1.05, noise), 50, 14.2);
    ASSERT_TRUE(s.resonance_mhz) << noise;
    EXPECT_NEAR(*s.resonance_mhz / 14.2 - 1, 0, 0.0005) << noise;
  }
}

TEST(MeasurementSummary, ARangeThatMissesTheResonanceSaysWhichWayToSweep) {
  const MeasurementSummary above = Summarise(Rlc(14.2, 0.8, 0.9), 50, 14.2);
  EXPECT_FALSE(above.resonance_mhz);
  EXPECT_NE(above.miss.find("below 0 from 11.36 to 12.78 MHz: the resonance lies above; sweep "
                            "higher"),
            std::string::npos)
      << above.miss;
  const MeasurementSummary below = Summarise(Rlc(14.2, 1.1, 1.2), 50, 14.2);
  EXPECT_NE(below.miss.find("sweep lower"), std::string::npos) << below.miss;
}

TEST(MeasurementSummary, SwrOnlyFindsTheMinimumByAFit) {
  Measurement m;
  m.has_impedance = false;
  for (double f = 13.0; f <= 15.0 + 1e-9; f += 0.1)
    m.points.push_back({{f, {}}, 1.3 + 4 * (f - 14.23) * (f - 14.23), 0});
  MeasurementSummary s = Summarise(m, 50, 14.2);
  ASSERT_TRUE(s.resonance_mhz);
  EXPECT_TRUE(s.swr_only);
  EXPECT_NEAR(*s.resonance_mhz, 14.23, 1e-6);
  EXPECT_NEAR(s.swr, 1.3, 1e-6);

  m.points.erase(m.points.begin() + 12, m.points.end());  // up to 14.1 MHz
  s = Summarise(m, 50, 14.2);
  EXPECT_FALSE(s.resonance_mhz);
  EXPECT_NE(s.miss.find("the SWR falls toward the high end"), std::string::npos) << s.miss;
}

// A dip sharper than a parabola (a high-Q loop, a notch between two points): the
// minimum is never above the lowest point measured.
TEST(MeasurementSummary, TheMinimumIsNeverAboveAPointMeasured) {
  Measurement m;
  m.has_impedance = false;
  for (double f = 13.0; f <= 15.0 + 1e-9; f += 0.1)
    m.points.push_back({{f, {}}, 1.2 + 30 * std::abs(f - 14.2), 0});
  const MeasurementSummary s = Summarise(m, 50, 14.2);
  EXPECT_LE(s.swr_min, 1.2 + 1e-12);
  ASSERT_TRUE(s.resonance_mhz);
  EXPECT_NEAR(*s.resonance_mhz, 14.2, 1e-9);
  EXPECT_LE(s.swr, 1.2 + 1e-12);
}

TEST(MeasurementSummary, AReflectionAboveOneIsFlagged) {
  Measurement m = Rlc(14.2, 0.99, 1.01);
  m.points[3].reflection = 1.02;
  EXPECT_TRUE(Summarise(m, 50, 14.2).reflection_above_one);
  m.points[3].reflection = 0;
  m.points[4].z_ohm = {-2, 0};
  EXPECT_TRUE(Summarise(m, 50, 14.2).reflection_above_one);
}

}  // namespace
}  // namespace vortelan
