#pragma once
// The analyser's sweep as the measurement that trim reads: frequency, impedance, |S11|.
// Pure.

#include <string>

#include "measure/measurement.hpp"
#include "measure/nanovna_shell.hpp"
#include "numeric/result.hpp"

namespace vortelan {

// The reference impedance of the device's S11.
inline constexpr double kDeviceZ0 = 50.0;

// The measurement, or the point with no finite impedance (an open circuit).
Result<Measurement> MeasurementOfSweep(const DeviceSweep& sweep, const std::string& source);

}  // namespace vortelan
