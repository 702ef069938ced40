#pragma once
// Reading a measurement file from a stream: a Touchstone one-port (version 1 or 2) or
// a CSV with a header naming its columns. Pure: no I/O beyond the stream given. A
// failure says "NAME:LINE: what is wrong" (or "NAME: ...").

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "measure/measurement.hpp"
#include "numeric/result.hpp"

namespace vortelan {

// Touchstone .s1p / .ts: S11 of one port, any unit, format and reference impedance.
Result<Measurement> ReadTouchstone(std::istream& in, std::string_view name);

// CSV: a frequency column (mhz, khz, hz or freq_hz) and r_ohm,x_ohm or swr. With a
// `design` column (the check's own --csv), only the rows naming one of `designs` are
// read, when that is not empty.
Result<Measurement> ReadMeasurementCsv(std::istream& in, std::string_view name,
                                       const std::vector<std::string>& designs = {});

// Either, told apart by the first line that is not blank: a Touchstone file opens
// with a comment (!), its option line (#) or [Version]; anything else is read as CSV.
Result<Measurement> ReadMeasurementFile(std::istream& in, std::string_view name,
                                        const std::vector<std::string>& designs = {});

}  // namespace vortelan
