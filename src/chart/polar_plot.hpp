#pragma once
// A radiation pattern in polar form: gain relative to its maximum on a dB scale.

#include <optional>
#include <string>
#include <vector>

#include "chart/line_chart.hpp"
#include "chart/svg_writer.hpp"

namespace vortelan {

// The elevations: 0 points right (forward), angles grow counter-clockwise. The azimuth: a
// heading, 0 at the top (forward), angles grow clockwise, as a beam heading is read.
struct PolarPoint {
  double angle_deg = 0;
  double gain_dbi = 0;
};

enum class PolarKind {
  kElevation,        // the upper half: forward horizon, zenith, back horizon; spokes read 0-90-0
  kElevationAround,  // free space: the whole circle, below the horizon too; spokes read -90-90
  kAzimuth,          // the full circle seen from above, 0 at the top; spokes read 0-330
};

// What the pattern's reader is shown beside the curve: the -3 dB edges as dashed radii,
// dots at the directions compared (front and back), and a caption under the plot.
struct PolarMarks {
  double from_deg = 0;  // the -3 dB edges, in the pattern's angles
  double to_deg = 0;
  std::vector<double> dots_deg = {};
  std::string caption = {};
};

struct PolarPattern {
  std::string title = {};
  std::string subtitle = {};  // a smaller line under the title; empty: none
  PolarKind kind = PolarKind::kAzimuth;
  std::string colour = "#1f5fbf";
  double range_db = 30;  // the centre is this far below the maximum
  std::vector<PolarPoint> points = {};
  std::optional<PolarMarks> marks = {};
};

// The radius, 0 at the centre to 1 at the outer ring, at which a gain is drawn.
double PolarRadius(double gain_dbi, double max_dbi, double range_db);

// The height of a box `width` wide in which the rings take the whole width: no room left
// empty under a half circle.
double PolarPatternHeight(const PolarPattern& pattern, double width);

// Draws the pattern inside `box`: title, rings every 10 dB, spokes every 30 degrees, the
// curve, the marks; each ring's label where it crosses neither the curve nor a spoke.
void DrawPolarPattern(SvgWriter& svg, const PolarPattern& pattern, const ChartBox& box);

}  // namespace vortelan
