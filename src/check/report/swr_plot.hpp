#pragma once
// The SWR curve across the sweep as lines of terminal text: braille dots in a UTF-8
// locale, one plain character a cell otherwise; the 2:1 level, FREQ and the
// resonance marked. Pure.

#include <optional>
#include <string>
#include <vector>

#include "rf/impedance_point.hpp"

namespace vortelan {

// What the plots draw: the SWR at each frequency.
struct SwrSample {
  double mhz = 0;
  double swr = 0;
};

// The points' SWR on a line of z0 ohms.
std::vector<SwrSample> SwrSamples(const std::vector<rf::ImpedancePoint>& points, double z0_ohm);

struct PlotSize {
  int columns = 60;  // cells of the drawing area
  int rows = 10;
};

// The top of an SWR scale from 1, for curves whose highest minimum is `lowest`: 3, so
// that 1 to 2, where an antenna is used, takes half the height or more; when even that
// minimum is above 2, high enough to show it in the lower half.
double SwrScaleTop(double lowest);

// The SWR between the points along a cubic through the four around mhz, in log(SWR),
// which is smooth where the SWR is steep: a sweep refined only near the resonance and
// the 2:1 edges draws the curve that a dense one does. The ends' values beyond them.
double SmoothSwrAt(const std::vector<SwrSample>& sorted, double mhz);

std::vector<std::string> SwrPlot(const std::vector<SwrSample>& sorted, double freq_mhz,
                                 std::optional<double> resonance_mhz, bool utf8,
                                 PlotSize size = {});

}  // namespace vortelan
