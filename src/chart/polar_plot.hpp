#pragma once
// A radiation pattern in polar form: gain relative to its maximum on a dB scale.

#include <string>
#include <vector>

#include "chart/line_chart.hpp"
#include "chart/svg_writer.hpp"

namespace vortelan {

struct PolarPoint {
  double angle_deg = 0;  // 0 points right (forward), angles grow counter-clockwise
  double gain_dbi = 0;
};

enum class PolarKind {
  kElevation,        // the upper half: forward horizon, zenith, back horizon; spokes read 0-90-0
  kElevationAround,  // free space: the whole circle, below the horizon too; spokes read -90-90
  kAzimuth,          // the full circle seen from above; spokes read 0-330
};

struct PolarPattern {
  std::string title = {};
  PolarKind kind = PolarKind::kAzimuth;
  std::string colour = "#1f5fbf";
  double range_db = 30;  // the centre is this far below the maximum
  std::vector<PolarPoint> points = {};
};

// The radius, 0 at the centre to 1 at the outer ring, at which a gain is drawn.
double PolarRadius(double gain_dbi, double max_dbi, double range_db);

// Draws the pattern inside `box`: title, rings every 10 dB, spokes every 30 degrees, the curve.
void DrawPolarPattern(SvgWriter& svg, const PolarPattern& pattern, const ChartBox& box);

}  // namespace vortelan
