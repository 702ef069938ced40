#pragma once
// `vortelan trim DESIGN FREQ MEASUREMENT`: the measurement read whole first, then the
// trim; the report to standard output, the picture and the deck after the cut to their
// files, a failure to standard error; returns the exit status. With --nanovna the
// analyser's sweep stands in for the file (commands/trim_watch.hpp).

#include "cli/requests.hpp"
#include "commands/simulator.hpp"
#include "measure/measurement.hpp"
#include "trim/run_trim.hpp"

namespace vortelan::commands {

int Run(const cli::TrimRequest& request, Simulator& simulator);

// The trim of a measurement already taken (from a device, say): its report written.
int TrimAndReport(const cli::TrimRequest& request, const Measurement& measurement,
                  Simulator& simulator);

// The trim of a measurement, nothing written: its report, or its failure, not yet said,
// or the simulator's, already said (its message empty).
Result<TrimReport> TrimOn(const cli::TrimRequest& request, const Measurement& measurement,
                          Simulator& simulator);

}  // namespace vortelan::commands
