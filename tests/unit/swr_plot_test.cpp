#include "check/report/swr_plot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortelan {
namespace {

const std::vector<SweepPoint> kSweep = {
    {9, 0, 0, 5}, {9.5, 0, 0, 2.5}, {10, 0, 0, 1.2}, {10.5, 0, 0, 2}, {11, 0, 0, 4}};

TEST(SwrPlot, PlainCharactersOutsideUtf8) {
  // The curve joined up where it is steep, the 2:1 line, FREQ (^) and the resonance
  // (R) under their columns: the resonance, in FREQ's column here, stands beside it.
  const std::vector<std::string> expected = {
      "   5 +*",
      "     | *      **",
      "   2 +- -*- -*-",
      "   1 +    ***",
      "           ^R",
      "      9       11 MHz",
      "      ^ 10 MHz   R resonance 10.2 MHz   - - SWR 2",
  };
  EXPECT_EQ(SwrPlot(kSweep, 10, 10.2, false, {10, 4}), expected);
}

// A series-resonant antenna's SWR, simulated every 1 % with the points around the dip
// refined, draws the curve of the same antenna simulated every 0.1 %.
TEST(SwrPlot, ASparseSweepDrawsTheCurveOfADenseOne) {
  auto point = [](double mhz) {
    const double w = mhz / 14.2;
    const Impedance z{60, 900 * (w - 1 / w)};
    return SweepPoint{mhz, z.r_ohm, z.x_ohm, Swr(z, 50)};
  };
  std::vector<SweepPoint> dense, sparse;
  for (int g = 0; g <= 200; ++g) {
    const double mhz = 14.2 * (900 + g) / 1000;
    dense.push_back(point(mhz));
    if (g % 10 == 0 || (g >= 96 && g <= 104)) sparse.push_back(point(mhz));
  }
  EXPECT_EQ(SwrPlot(sparse, 14.2, 14.2, true), SwrPlot(dense, 14.2, 14.2, true));
}

TEST(SwrPlot, BrailleInUtf8AtItsFullSize) {
  // An SWR of 40 at the start: the axis stops at 10 and the curve comes in from above.
  std::vector<SweepPoint> sweep = kSweep;
  sweep.front().swr = 40;
  std::vector<std::string> lines = SwrPlot(sweep, 10, std::nullopt, true);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0].rfind("  10 ┤⠀⠀", 0), 0u) << lines[0];
  EXPECT_EQ(lines[8].rfind("   2 ┤", 0), 0u) << lines[8];
  EXPECT_EQ(lines[9].rfind("   1 ┤", 0), 0u) << lines[9];
  for (int row = 1; row < 8; ++row)
    EXPECT_EQ(lines[static_cast<std::size_t>(row)].rfind("     │", 0), 0u);
  // FREQ in the middle of the 60 columns that follow the 6 of the axis.
  EXPECT_EQ(lines[10], std::string(36, ' ') + "▲");
  EXPECT_EQ(lines[12], "      ▲ 10 MHz   ⡀⡀ SWR 2");
  EXPECT_TRUE(SwrPlot({kSweep[0]}, 10, std::nullopt, true).empty());
}

}  // namespace
}  // namespace vortelan
