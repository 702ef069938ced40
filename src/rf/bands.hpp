#pragma once
// The amateur HF and 6 m bands by ITU region, and how much of a band a 2:1 range covers.

#include <optional>
#include <string_view>

namespace vortelan::rf {

struct Band {
  std::string_view name;  // "20m"
  int region = 2;         // ITU region 1, 2 or 3
  double low_mhz = 0;
  double high_mhz = 0;
};

inline constexpr int kDefaultRegion = 2;

// The band of that name ("20m", "20M") in that region (1 to 3), or nothing.
std::optional<Band> FindBand(std::string_view name, int region);

// The names, longest wavelength first: "160m, 80m, ... 6m".
std::string_view BandNames();

double CentreMhz(const Band& band);

struct BandCoverage {
  bool covered = false;
  double low_margin_khz = 0;   // the range's low end below the band's: above 0 to spare
  double high_margin_khz = 0;  // the range's high end above the band's: below 0 missing
};

// How a range (the 2:1 SWR band) sits against the band's edges.
BandCoverage Coverage(const Band& band, double range_low_mhz, double range_high_mhz);

}  // namespace vortelan::rf
