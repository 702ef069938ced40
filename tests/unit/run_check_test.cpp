#include "check/engine/run_check.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/fake_nec2c.hpp"

namespace vortelan {
namespace {

TEST(RunCheck, FindsTheResonanceTheFineSweepWouldAndTrimsToIt) {
  FakeNec2c fake;
  JobSlots slots(3);
  Result<CheckReport> outcome = RunCheck({Design::kDipole, 14.2f, {}}, fake, slots);
  ASSERT_TRUE(outcome) << outcome.error();
  const CheckReport& report = *outcome;
  const double wire = 468 / 14.2 * 0.3048;
  const double resonance = FakeNec2c::kMetreMhz / wire;
  ASSERT_TRUE(report.resonance_mhz);
  EXPECT_NEAR(*report.resonance_mhz / resonance, 1, 2e-4);
  EXPECT_NEAR(*report.offset_percent, (resonance / 14.2 - 1) * 100, 0.02);
  EXPECT_NEAR(report.at_freq.mhz, 14.2, 1e-9);
  EXPECT_NEAR(report.at_freq.z_ohm.imag(), 1500 * (14.2 - resonance) / resonance, 0.01);
  // The coarse sweep (every 2 %) and the fine points beside the crossing and the 2:1
  // edges, sorted.
  EXPECT_GT(report.sweep.size(), 11u);
  EXPECT_NEAR(report.sweep.front().mhz, 14.2 * 0.9, 1e-9);
  EXPECT_NEAR(report.sweep.back().mhz, 14.2 * 1.1, 1e-9);
  for (std::size_t i = 1; i < report.sweep.size(); ++i)
    EXPECT_LT(report.sweep[i - 1].mhz, report.sweep[i].mhz);
  EXPECT_TRUE(report.bandwidth);
  // A dipole has its gain and elevation too: the stand-in's lobe is strongest at 45 degrees.
  ASSERT_TRUE(report.beam);
  EXPECT_NEAR(report.beam->elevation_deg, 45, 0.5);
  ASSERT_TRUE(report.trim);
  EXPECT_NEAR(report.trim->factor, resonance / 14.2, 1e-3);
  EXPECT_NEAR(report.trim->resonance_mhz / 14.2, 1, 5e-4);
  EXPECT_NEAR(report.trim->lengths[0].feet, 468 / 14.2 * report.trim->factor, 1e-4);
  // Never more nec2c runs at once than slots.
  EXPECT_LE(fake.most_at_once_, 3);
  EXPECT_GT(fake.most_at_once_, 1);
}

TEST(RunCheck, ChecksSharingSlotsStayWithinThem) {
  FakeNec2c fake;
  JobSlots slots(4);
  std::vector<std::thread> checks;
  std::atomic<int> reports{0};
  for (Design design : {Design::kDipole, Design::kLoop, Design::kVertical, Design::kVee}) {
    checks.emplace_back([&, design] {
      if (RunCheck({design, 7.1f, {}}, fake, slots)) ++reports;
    });
  }
  for (std::thread& check : checks) check.join();
  EXPECT_EQ(reports, 4);
  EXPECT_LE(fake.most_at_once_, 4);
}

TEST(RunCheck, AFailureIsAValue) {
  const struct {
    Nec2cStatus status;
    int exit_status;
    std::string message;
  } cases[] = {
      {Nec2cStatus::kMissing, 1, "failed as asked"},
      {Nec2cStatus::kTimedOut, 1, "failed as asked"},
      {Nec2cStatus::kFailed, 1, "failed as asked"},
      {Nec2cStatus::kCancelled, 128 + 15, ""},
  };
  for (const auto& c : cases) {
    FakeNec2c fake;
    fake.fail_ = c.status;
    JobSlots slots(2);
    Result<CheckReport> outcome = RunCheck({Design::kYagi, 14.2f, {}}, fake, slots);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.failure().status, c.exit_status);
    EXPECT_EQ(outcome.error(), c.message);
  }
  // Refused inputs come before any run, with the status of a bad command line.
  FakeNec2c fake;
  JobSlots slots(2);
  Result<CheckReport> vee = RunCheck({Design::kVee, 14.2f, {.height_m = 6.0}}, fake, slots);
  EXPECT_EQ(vee.failure().status, kUsageRefusal);
  EXPECT_EQ(
      vee.error().rfind("ERROR - YOU CANNOT HAVE THE HIGHEST POINT THAT HIGH FOR  14.2  MHZ.!", 0),
      0u)
      << vee.error();
  Result<CheckReport> spacing = RunCheck({Design::kYagi, 14.2f, {.spacing_m = 5.0}}, fake, slots);
  EXPECT_EQ(spacing.failure().status, kUsageRefusal);
  EXPECT_EQ(spacing.error(), "a spacing of 5 m is outside the Yagi's range, 3.014 to 4.018 m");
  EXPECT_EQ(fake.runs_, 0);
}

TEST(RunCheck, TheDeckSweepsTwoHundredAndOneFrequencies) {
  Result<std::string> deck = CheckDeck({Design::kDipole, 14.2f, {}});
  ASSERT_TRUE(deck) << deck.error();
  EXPECT_NE(deck->find("\nFR 0 201 0 0 12.78 0.0142\nXQ\nEN\n"), std::string::npos);
  EXPECT_EQ(deck->rfind("CM VORTELAN half-wave dipole at 14.2 MHz\n", 0), 0u);
  EXPECT_NE(deck->find("CM dipole length: 32.00 FEET,  11.49 INCHES = 10.0455 m\n"),
            std::string::npos);
  Result<std::string> thick = CheckDeck({Design::kDipole, 14.2f, {.wire_mm = 500}});
  ASSERT_FALSE(thick);
  EXPECT_EQ(thick.failure().status, kUsageRefusal);
}

}  // namespace
}  // namespace vortelan
