#include "measure/sweep_measurement.hpp"

#include <charconv>
#include <cmath>

#include "rf/impedance.hpp"

namespace vortelan {

Result<Measurement> MeasurementOfSweep(const DeviceSweep& sweep, const std::string& source) {
  Measurement measurement;
  measurement.source = source;
  for (const S11Point& point : sweep.points) {
    MeasuredPoint measured;
    measured.mhz = point.freq_hz / 1e6;
    measured.z_ohm = rf::ImpedanceOf(point.s11, kDeviceZ0);
    measured.reflection = std::abs(point.s11);
    if (!std::isfinite(measured.z_ohm.real()) || !std::isfinite(measured.z_ohm.imag())) {
      char digits[16];
      auto end = std::to_chars(digits, digits + sizeof digits, point.freq_hz).ptr;
      return Failure{"the point at " + std::string(digits, end) +
                     " Hz is an open circuit (S11 = 1), which has no impedance"};
    }
    measurement.points.push_back(measured);
  }
  return measurement;
}

}  // namespace vortelan
