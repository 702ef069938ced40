#include <gtest/gtest.h>

#include "rf/bands.hpp"

namespace vortelan::rf {
namespace {

TEST(Bands, EdgesByRegion) {
  const struct {
    std::string_view name;
    int region;
    double low, high;
  } cases[] = {
      {"160m", 1, 1.810, 1.850},  {"160m", 2, 1.800, 2.000},  {"80m", 1, 3.500, 3.800},
      {"80M", 2, 3.500, 4.000},   {"80m", 3, 3.500, 3.900},   {"60m", 2, 5.3515, 5.3665},
      {"40m", 1, 7.000, 7.200},   {"40m", 2, 7.000, 7.300},   {"20m", 3, 14.000, 14.350},
      {"17m", 2, 18.068, 18.168}, {"10m", 1, 28.000, 29.700}, {"6m", 1, 50.000, 52.000},
      {"6m", 2, 50.000, 54.000},
  };
  for (const auto& c : cases) {
    const std::optional<Band> band = FindBand(c.name, c.region);
    ASSERT_TRUE(band) << c.name << " " << c.region;
    EXPECT_EQ(band->low_mhz, c.low);
    EXPECT_EQ(band->high_mhz, c.high);
    EXPECT_EQ(band->region, c.region);
  }
  EXPECT_DOUBLE_EQ(CentreMhz(*FindBand("20m", 2)), 14.175);
  for (auto [name, region] :
       {std::pair{"20m", 0}, {"20m", 4}, {"2m", 2}, {"20", 2}, {"", 2}, {"20 m", 2}, {"m", 2}})
    EXPECT_FALSE(FindBand(name, region)) << name << " " << region;
}

TEST(Bands, CoverageAtEachEnd) {
  const Band band = *FindBand("40m", 2);
  const struct {
    double low, high;
    bool covered;
    double low_khz, high_khz;
  } cases[] = {
      {6.9, 7.35, true, 100, 50},     // room at both ends
      {7.0, 7.3, true, 0, 0},         // exactly the band
      {7.02, 7.25, false, -20, -50},  // short at both ends
      {6.95, 7.2, false, 50, -100},   // short at the top only
  };
  for (const auto& c : cases) {
    const BandCoverage coverage = Coverage(band, c.low, c.high);
    EXPECT_EQ(coverage.covered, c.covered) << c.low << "-" << c.high;
    EXPECT_NEAR(coverage.low_margin_khz, c.low_khz, 1e-9);
    EXPECT_NEAR(coverage.high_margin_khz, c.high_khz, 1e-9);
  }
}

}  // namespace
}  // namespace vortelan::rf
