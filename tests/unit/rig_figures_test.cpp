#include "check/engine/rig_figures.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "rf/feedline.hpp"

namespace vortelan {
namespace {

// The rig's curve agrees with the rig's figures at FREQ, and a line never worsens the SWR.
TEST(RigFigures, TheRigCurveThroughTheLine) {
  CheckReport report;
  report.freq_mhz = 14.2;
  report.request.options.feedline = *rf::ParseFeedline("rg58:25m");
  report.sweep = {{13.9, {40, -60}}, {14.2, {120, 0}}, {14.5, {50, 0}}, {14.8, {30, 45}}};
  report.at_freq = report.sweep[1];
  const std::vector<rf::ImpedancePoint> rig = RigSweep(report);
  ASSERT_EQ(rig.size(), report.sweep.size());
  for (size_t i = 0; i < rig.size(); ++i) {
    EXPECT_EQ(rig[i].mhz, report.sweep[i].mhz);
    EXPECT_LE(rf::Swr(rig[i].z_ohm, 50), rf::Swr(report.sweep[i].z_ohm, 50) + 1e-9) << rig[i].mhz;
  }
  EXPECT_NEAR(rf::Swr(rig[2].z_ohm, 50), 1, 1e-9);  // matched: the line shows its own impedance
  const std::optional<FeedlineFigures> at_freq = FeedlineOf(report);
  ASSERT_TRUE(at_freq);
  EXPECT_FALSE(at_freq->trimmed);
  EXPECT_DOUBLE_EQ(rf::Swr(rig[1].z_ohm, 50), at_freq->rig_swr);
  EXPECT_TRUE(RigSweep(CheckReport{}).empty());
}

}  // namespace
}  // namespace vortelan
