#pragma once
// `vortelan trim DESIGN FREQ --nanovna [PATH] [--watch]`: the trim of a sweep of FREQ
// ±10 % from the analyser, once as from a file, or again and again on the watch panel.

#include "cli/requests.hpp"
#include "commands/simulator.hpp"
#include "commands/watch_panel.hpp"
#include "measure/nanovna_shell.hpp"
#include "trim/run_trim.hpp"

namespace vortelan::commands {

// The points of the sweep that trim takes: one scan on every analyser.
inline constexpr int kTrimSweepPoints = kPointsEveryFirmwareScans;

int TrimFromNanoVna(const cli::TrimRequest& request, Simulator& simulator);

// What the watch panel shows of a sweep and of its trim (none when the trim failed;
// `failure` then says why).
WatchFigures FiguresOfTrim(const DeviceSweep& sweep, const Measurement& measurement,
                           const cli::TrimRequest& request, const Result<TrimReport>& trim);

}  // namespace vortelan::commands
