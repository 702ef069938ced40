#include "check/report/swr_plot.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "rf/impedance.hpp"

namespace vortelan {
namespace {

const std::vector<SwrSample> kSweep = {{9, 5}, {9.5, 2.5}, {10, 1.2}, {10.5, 2}, {11, 4}};

TEST(SwrPlot, PlainCharactersOutsideUtf8) {
  // The curve joined up where it is steep, the 2:1 line, FREQ (^) and the resonance
  // (R) under their columns: the resonance, in FREQ's column here, stands beside it.
  const std::vector<std::string> expected = {
      "   3 +  *     *",
      "   2 +- -*- -*-",
      "     |   *  *",
      "   1 +    **",
      "           ^R",
      "      9       11 MHz",
      "      ^ 10 MHz   R resonance 10.2 MHz   - - SWR 2",
  };
  EXPECT_EQ(SwrPlot(kSweep, 10, 10.2, false, {10, 4}), expected);
}

// A series-resonant antenna's SWR, simulated every 1 % with the points around the dip
// refined, draws the curve of the same antenna simulated every 0.1 %.
// The braille dots of a plot's drawing area as (column, row) pairs, the 2:1 line's among them.
std::vector<std::pair<int, int>> Dots(const std::vector<std::string>& lines, int rows) {
  static const int kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  std::vector<std::pair<int, int>> dots;
  for (int row = 0; row < rows; ++row) {
    const std::string& line = lines[static_cast<std::size_t>(row)];
    // Six columns of axis ("   3 ┤"), then one three-byte braille cell a column.
    std::size_t at = 5 + std::string("\u2524").size();
    for (int cell = 0; at + 3 <= line.size(); ++cell, at += 3) {
      const int bits = ((line[at + 1] & 0x03) << 6) | (line[at + 2] & 0x3f);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
          if (bits & kBits[y][x]) dots.push_back({cell * 2 + x, row * 4 + y});
    }
  }
  return dots;
}

// Every dot of one drawing within a dot of one of the other's.
bool WithinADot(const std::vector<std::pair<int, int>>& a,
                const std::vector<std::pair<int, int>>& b) {
  for (const auto& [x, y] : a) {
    bool near = false;
    for (const auto& [u, v] : b) near = near || (std::abs(x - u) <= 1 && std::abs(y - v) <= 1);
    if (!near) return false;
  }
  return true;
}

TEST(SwrPlot, ASparseSweepDrawsTheCurveOfADenseOne) {
  auto point = [](double mhz) {
    const double w = mhz / 14.2;
    return SwrSample{mhz, rf::Swr({60, 900 * (w - 1 / w)}, 50)};
  };
  std::vector<SwrSample> dense, sparse;
  for (int g = 0; g <= 200; ++g) {
    const double mhz = 14.2 * (900 + g) / 1000;
    dense.push_back(point(mhz));
    if (g % 10 == 0 || (g >= 96 && g <= 104)) sparse.push_back(point(mhz));
  }
  // Within a dot: the scale from 1 to 3 shows what a coarser one hid.
  const std::vector<std::string> from_sparse = SwrPlot(sparse, 14.2, 14.2, true);
  const std::vector<std::string> from_dense = SwrPlot(dense, 14.2, 14.2, true);
  ASSERT_EQ(from_sparse.size(), from_dense.size());
  EXPECT_GT(Dots(from_dense, 10).size(), 100u);  // the curve and the 2:1 line
  EXPECT_TRUE(WithinADot(Dots(from_sparse, 10), Dots(from_dense, 10)));
  EXPECT_TRUE(WithinADot(Dots(from_dense, 10), Dots(from_sparse, 10)));
  EXPECT_EQ(std::vector(from_sparse.begin() + 10, from_sparse.end()),
            std::vector(from_dense.begin() + 10, from_dense.end()));
}

TEST(SwrPlot, BrailleInUtf8AtItsFullSize) {
  // An SWR of 40 at the start: the axis stops at 3, so that 1 to 2 takes half the rows,
  // and the curve comes in from above.
  std::vector<SwrSample> sweep = kSweep;
  sweep.front().swr = 40;
  std::vector<std::string> lines = SwrPlot(sweep, 10, std::nullopt, true);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0].rfind("   3 ┤⠀⠀", 0), 0u) << lines[0];
  EXPECT_EQ(lines[4].rfind("   2 ┤", 0), 0u) << lines[4];
  EXPECT_EQ(lines[9].rfind("   1 ┤", 0), 0u) << lines[9];
  for (int row : {1, 2, 3, 5, 6, 7, 8})
    EXPECT_EQ(lines[static_cast<std::size_t>(row)].rfind("     │", 0), 0u);
  // Widened only when the minimum is above 2: then to keep it in the lower half.
  std::vector<SwrSample> mismatched = kSweep;
  for (SwrSample& point : mismatched) point.swr += 1.4;
  EXPECT_EQ(SwrPlot(mismatched, 10, std::nullopt, true)[0].rfind("   5 ┤", 0), 0u);
  EXPECT_EQ(SwrScaleTop(1.1), 3);
  EXPECT_EQ(SwrScaleTop(2.6), 5);
  // FREQ in the middle of the 60 columns that follow the 6 of the axis.
  EXPECT_EQ(lines[10], std::string(36, ' ') + "▲");
  EXPECT_EQ(lines[12], "      ▲ 10 MHz   ⡀⡀ SWR 2");
  EXPECT_TRUE(SwrPlot({kSweep[0]}, 10, std::nullopt, true).empty());
}

}  // namespace
}  // namespace vortelan
