#pragma once
// The SWR curve across the sweep as lines of terminal text: braille dots in a UTF-8
// locale, one plain character a cell otherwise; the 2:1 level, FREQ and the
// resonance marked. Pure.

#include <optional>
#include <string>
#include <vector>

#include "check/engine/sweep_analysis.hpp"

namespace vortelan {

struct PlotSize {
  int columns = 60;  // cells of the drawing area
  int rows = 10;
};

std::vector<std::string> SwrPlot(const std::vector<SweepPoint>& sorted, double freq_mhz,
                                 std::optional<double> resonance_mhz, bool utf8,
                                 PlotSize size = {});

}  // namespace vortelan
