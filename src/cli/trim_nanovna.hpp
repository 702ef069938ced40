#pragma once
// `vortelan trim DESIGN FREQ --nanovna [PATH] [--watch]`: the trim of a sweep of FREQ
// ±10 % from the analyser, once as from a file, or again and again on the watch panel.

#include "cli/check_option_table.hpp"
#include "cli/watch_panel.hpp"
#include "measure/nanovna_shell.hpp"
#include "trim/run_trim.hpp"

namespace vortelan {

// The points of the sweep that trim takes: one scan on every analyser.
inline constexpr int kTrimSweepPoints = kPointsEveryFirmwareScans;

int RunTrimFromNanoVna(const CheckCommand& command);

// What the watch panel shows of a sweep and of its trim (none when the trim failed;
// `failure` then says why).
WatchFigures FiguresOfTrim(const DeviceSweep& sweep, const Measurement& measurement,
                           const CheckCommand& command, const TrimOutcome& trim);

}  // namespace vortelan
