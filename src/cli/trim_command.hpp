#pragma once
// Runs `vortelan trim`: the measurement read whole first, then the trim; the report to
// standard output, the picture and the deck after the cut to their files, a failure
// to standard error; returns the exit status.

#include "cli/check_option_table.hpp"
#include "measure/measurement.hpp"
#include "trim/run_trim.hpp"

namespace vortelan {

// The measurement from the file that command.measurement_path names ("-": standard input).
int RunTrimFileCommand(const CheckCommand& command);

// A measurement already taken (from a device, say) in place of the file.
int RunTrimCommand(const CheckCommand& command, const Measurement& measurement);

// The trim of a measurement with the nec2c the options name, nothing written; a
// failure names a nec2c that is missing.
TrimOutcome TrimWithNec2c(const CheckCommand& command, const Measurement& measurement);

}  // namespace vortelan
