#include "measure/measurement_rules.hpp"

#include <charconv>

namespace vortelan {

namespace {

// The shortest digits that read back as the value.
std::string MeasureDigits(double value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string("nan");
}

}  // namespace

std::string AddMeasuredPoint(Measurement& measurement, const MeasuredPoint& point) {
  if (!(point.mhz > 0))
    return "a frequency of " + MeasureDigits(point.mhz) + " MHz: it must be above 0";
  if (point.mhz < kLeastMeasuredMhz || point.mhz > kMostMeasuredMhz) {
    return "a frequency of " + MeasureDigits(point.mhz) + " MHz, outside the 0.001 to 1000000 MHz" +
           " that an analyser sweeps (is the unit right?)";
  }
  if (!measurement.points.empty()) {
    const double last = measurement.points.back().mhz;
    if (point.mhz == last) return "the frequency " + MeasureDigits(point.mhz) + " MHz is repeated";
    if (point.mhz < last) {
      return "the frequency " + MeasureDigits(point.mhz) + " MHz is below the one before (" +
             MeasureDigits(last) + " MHz): frequencies must increase";
    }
  }
  if (measurement.points.size() == kMostMeasuredPoints)
    return "more than " + std::to_string(kMostMeasuredPoints) + " points";
  measurement.points.push_back(point);
  return "";
}

std::string CheckPointCount(const Measurement& measurement) {
  if (measurement.points.size() >= kFewestMeasuredPoints) return "";
  return "holds " + std::to_string(measurement.points.size()) + " point" +
         (measurement.points.size() == 1 ? "" : "s") + ": at least " +
         std::to_string(kFewestMeasuredPoints) + " are needed to find a resonance";
}

}  // namespace vortelan
