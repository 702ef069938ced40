#include "rf/bands.hpp"

#include <string>

namespace vortelan::rf {

namespace {

// Amateur allocations of the ITU Radio Regulations, Article 5, by region: the 2012 table
// as transcribed in EarthFrequencies/earth-frequencies-data (allocation-tables/itu1..3),
// with 60 m from WRC-15 (5351.5-5366.5 kHz, secondary, in force 2017) and region 1's
// 6 m from WRC-19 (50-52 MHz, in force 2021; IARU region 2 and RSGB reports). National
// plans differ (the US 60 m channels, for one); these are the international edges.
constexpr Band kBands[] = {
    {"160m", 1, 1.810, 1.850},  {"160m", 2, 1.800, 2.000},  {"160m", 3, 1.800, 2.000},
    {"80m", 1, 3.500, 3.800},   {"80m", 2, 3.500, 4.000},   {"80m", 3, 3.500, 3.900},
    {"60m", 1, 5.3515, 5.3665}, {"60m", 2, 5.3515, 5.3665}, {"60m", 3, 5.3515, 5.3665},
    {"40m", 1, 7.000, 7.200},   {"40m", 2, 7.000, 7.300},   {"40m", 3, 7.000, 7.200},
    {"30m", 1, 10.100, 10.150}, {"30m", 2, 10.100, 10.150}, {"30m", 3, 10.100, 10.150},
    {"20m", 1, 14.000, 14.350}, {"20m", 2, 14.000, 14.350}, {"20m", 3, 14.000, 14.350},
    {"17m", 1, 18.068, 18.168}, {"17m", 2, 18.068, 18.168}, {"17m", 3, 18.068, 18.168},
    {"15m", 1, 21.000, 21.450}, {"15m", 2, 21.000, 21.450}, {"15m", 3, 21.000, 21.450},
    {"12m", 1, 24.890, 24.990}, {"12m", 2, 24.890, 24.990}, {"12m", 3, 24.890, 24.990},
    {"10m", 1, 28.000, 29.700}, {"10m", 2, 28.000, 29.700}, {"10m", 3, 28.000, 29.700},
    {"6m", 1, 50.000, 52.000},  {"6m", 2, 50.000, 54.000},  {"6m", 3, 50.000, 54.000},
};

}  // namespace

std::optional<Band> FindBand(std::string_view name, int region) {
  std::string lower(name);
  for (char& c : lower)
    if (c == 'M') c = 'm';
  for (const Band& band : kBands)
    if (band.name == lower && band.region == region) return band;
  return std::nullopt;
}

std::string_view BandNames() { return "160m, 80m, 60m, 40m, 30m, 20m, 17m, 15m, 12m, 10m, 6m"; }

double CentreMhz(const Band& band) { return (band.low_mhz + band.high_mhz) / 2; }

BandCoverage Coverage(const Band& band, double range_low_mhz, double range_high_mhz) {
  BandCoverage coverage;
  coverage.low_margin_khz = (band.low_mhz - range_low_mhz) * 1000;
  coverage.high_margin_khz = (range_high_mhz - band.high_mhz) * 1000;
  coverage.covered = coverage.low_margin_khz >= 0 && coverage.high_margin_khz >= 0;
  return coverage;
}

}  // namespace vortelan::rf
