#include "check/report/report_figures.hpp"

#include <gtest/gtest.h>

namespace vortelan {
namespace {

CheckReport ReportWithSwr(std::vector<double> swr) {
  CheckReport report;
  for (size_t i = 0; i < swr.size(); ++i) {
    // R = 50 x SWR on the default 50 ohm line.
    report.sweep.push_back({14.0 + 0.1 * static_cast<double>(i), {50 * swr[i], 0}});
  }
  return report;
}

TEST(ReportFigures, TheBandwidthSaysWhetherTheSweepHoldsTheWholeBand) {
  CheckReport inside = ReportWithSwr({3, 1.5, 3});
  inside.bandwidth = Band{14.05, 14.15, 1, 1};
  Bandwidth b = BandwidthOf(inside);
  EXPECT_EQ(b.kind, Bandwidth::Kind::kInside);
  EXPECT_NEAR(b.khz, 100, 1e-9);

  EXPECT_EQ(BandwidthOf(ReportWithSwr({4, 2.5, 3})).kind, Bandwidth::Kind::kNone);

  // Under 2 from the second point to the top of the sweep; a dip at the far side is another band.
  b = BandwidthOf(ReportWithSwr({1.9, 3, 1.8, 1.2, 2, 1.7}));
  EXPECT_EQ(b.kind, Bandwidth::Kind::kBeyond);
  EXPECT_NEAR(b.khz, 300, 1e-9);
}

TEST(ReportFigures, ARowTakesTheGainOfEveryDesignAndTheFrontToBackOfTheBeams) {
  Result<CheckReport> dipole = ReportWithSwr({3, 1.4, 3});
  dipole->request.design = Design::kDipole;
  dipole->beam = BeamFigures{7.1, 28, 0.0};
  dipole->model.wires.push_back({1, 21, {0, -5, 10}, {0, 5, 10.5}, 0.001});
  CompareRow row = CompareRowOf("dipole", dipole);
  EXPECT_EQ(row.gain_dbi, 7.1);
  EXPECT_EQ(row.elevation_deg, 28);
  EXPECT_FALSE(row.front_to_back_db);
  EXPECT_DOUBLE_EQ(row.span_m, 10);
  EXPECT_DOUBLE_EQ(row.top_m, 10.5);
  EXPECT_FALSE(row.trimmed_swr);  // no trim without a resonance

  Result<CheckReport> yagi = dipole;
  yagi->request.design = Design::kYagi;
  yagi->beam->front_to_back_db = 18.5;
  EXPECT_EQ(CompareRowOf("yagi", yagi).front_to_back_db, 18.5);

  const Result<CheckReport> failed = Failure{"nec2c exited with status 255: a planted fault", 1};
  row = CompareRowOf("delta", failed);
  EXPECT_EQ(row.design, "delta");
  EXPECT_EQ(row.failure, "nec2c exited with status 255: a planted fault");
}

TEST(ReportFigures, TheElevationCutRunsFromTheFrontHorizonOverTheTopToTheBack) {
  CheckReport report = ReportWithSwr({2, 1, 2});
  report.request.design = Design::kYagi;
  // theta from the zenith: 60 is 30 degrees up; phi 180 is the back.
  report.pattern = {{0, 0, 5}, {60, 0, 11}, {60, 180, -7}, {90, 180, -30}};
  CheckPicture picture = CheckPictureOf(report);
  ASSERT_TRUE(picture.elevation);
  std::vector<std::pair<double, double>> points;
  for (const PolarPoint& p : *picture.elevation) points.emplace_back(p.angle_deg, p.gain_dbi);
  EXPECT_EQ(points,
            (std::vector<std::pair<double, double>>{{30, 11}, {90, 5}, {150, -7}, {180, -30}}));
  EXPECT_FALSE(picture.elevation_around);
  EXPECT_FALSE(picture.azimuth);

  // In free space the cut goes on below the horizon: 30 degrees down at the front is 330.
  report.request.options.ground = Ground::kFree;
  report.pattern = {{120, 0, 2}};
  picture = CheckPictureOf(report);
  EXPECT_TRUE(picture.elevation_around);
  EXPECT_EQ(picture.elevation->front().angle_deg, 330);
}

}  // namespace
}  // namespace vortelan
