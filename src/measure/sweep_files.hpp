#pragma once
// A sweep from the analyser as a file: Touchstone v1 (`# Hz S RI R 50`, S11 as the
// device gave it) or CSV (frequency, resistance, reactance), both read back by trim.
// Pure.

#include <string>
#include <string_view>

#include "measure/nanovna_shell.hpp"
#include "numeric/result.hpp"

namespace vortelan {

// `when` is the time of the sweep as the comment shows it ("2026-12-30T12:04:05Z").
std::string SweepTouchstone(const DeviceSweep& sweep, std::string_view when);

// The text, or the point that has no finite impedance (an open circuit, S11 = 1).
Result<std::string> SweepCsv(const DeviceSweep& sweep);

// A UTC time as "YYYY-MM-DDTHH:MM:SSZ".
std::string UtcTimestamp(long long seconds_since_epoch);

}  // namespace vortelan
