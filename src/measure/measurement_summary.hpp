#pragma once
// What a measurement says about the antenna: its resonance (the reactance rising
// through 0, from a local fit so that noise does not move it; the SWR minimum when
// there is no reactance), the SWR minimum and the 2:1 band. Pure.

#include <optional>
#include <string>

#include "measure/measurement.hpp"

namespace vortelan {

struct MeasurementSummary {
  std::size_t points = 0;
  double low_mhz = 0, high_mhz = 0;
  bool swr_only = false;  // the resonance is the SWR minimum: less certain
  std::optional<double> resonance_mhz;
  double r_ohm = 0;  // at the resonance; not known in an SWR-only measurement
  double swr = 0;    // at the resonance
  double swr_min = 0;
  double swr_min_mhz = 0;
  std::optional<double> band_low_mhz, band_high_mhz;  // SWR 2; unset where off the sweep
  bool reflection_above_one = false;                  // |S11| > 1 somewhere: the calibration is off
  std::string miss;  // without a resonance: where it lies and which way to sweep
};

// The crossing nearest `near_mhz` where there are several (noise about a resonance, or
// the next resonance up).
MeasurementSummary Summarise(const Measurement& measurement, double z0_ohm, double near_mhz);

}  // namespace vortelan
