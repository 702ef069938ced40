#pragma once
// What every measurement reader shares: the rules a point must meet, and the readers
// over lines already opened (so that the file's kind can be told from its first line).

#include <string>
#include <string_view>
#include <vector>

#include "measure/line_source.hpp"
#include "measure/measurement.hpp"
#include "measure/measurement_read.hpp"

namespace vortelan {

// The most points a measurement may hold: far beyond any analyser's sweep.
inline constexpr std::size_t kMostMeasuredPoints = 100000;

// 1 kHz to 1 THz: far outside any analyser's sweep a frequency is a stray number or a
// wrong unit, which no model could be swept at.
inline constexpr double kLeastMeasuredMhz = 0.001;
inline constexpr double kMostMeasuredMhz = 1e6;

// Appends `point` after checking it: a frequency within the bounds above and above the
// last one, and room left; the refusal, or "".
std::string AddMeasuredPoint(Measurement& measurement, const MeasuredPoint& point);

// The refusal of a measurement with too few points to find a resonance from, or "".
std::string CheckPointCount(const Measurement& measurement);

Result<Measurement> ReadTouchstoneLines(LineSource& lines, std::string_view name);
Result<Measurement> ReadCsvLines(LineSource& lines, std::string_view name,
                                 const std::vector<std::string>& designs);

}  // namespace vortelan
