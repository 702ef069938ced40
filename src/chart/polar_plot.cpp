#include "chart/polar_plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

constexpr std::string_view kGrid = "#c8c8c8";

SvgPoint Towards(SvgPoint centre, double radius, double angle_deg) {
  double a = angle_deg * std::numbers::pi / 180;
  return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

std::string SpokeLabel(PolarKind kind, int angle) {
  int shown = angle;
  if (kind == PolarKind::kElevation) shown = std::min(angle, 180 - angle);
  if (kind == PolarKind::kElevationAround) {
    shown = angle <= 90 ? angle : angle <= 270 ? 180 - angle : angle - 360;
  }
  return std::to_string(shown) + "\u00b0";
}

}  // namespace

double PolarRadius(double gain_dbi, double max_dbi, double range_db) {
  if (!std::isfinite(gain_dbi)) return 0;
  return std::clamp(1 - (max_dbi - gain_dbi) / range_db, 0.0, 1.0);
}

void DrawPolarPattern(SvgWriter& svg, const PolarPattern& pattern, const ChartBox& box) {
  bool half = pattern.kind == PolarKind::kElevation;
  // Room for the title above, and for the spoke labels (and "front"/"back") around the rings.
  constexpr double kTitle = 44;
  constexpr double kLabels = 34;
  double tall = box.height - kTitle - kLabels - (half ? 24 : kLabels);
  double radius = std::min(box.width / 2 - kLabels, half ? tall : tall / 2);
  SvgPoint centre{box.x + box.width / 2, box.y + kTitle + kLabels + radius};
  svg.Text({centre.x, box.y + 24}, pattern.title,
           {.size = 15, .anchor = TextAnchor::kMiddle, .bold = true});

  // Rings every 10 dB below the maximum, as half circles for the elevation.
  int end_angle = half ? 180 : 360;
  for (double db = 0; db <= pattern.range_db - 10 + 1e-9; db += 10) {
    double r = radius * (1 - db / pattern.range_db);
    std::vector<SvgPoint> ring;
    for (int a = 0; a <= end_angle; a += 3) ring.push_back(Towards(centre, r, a));
    svg.Polyline(ring, {.colour = db == 0 ? "#808080" : kGrid, .width = db == 0 ? 1.3 : 1});
    std::string ring_label = db == 0 ? "0" : std::string("-").append(FixedDigits(db, 0));
    svg.Text({centre.x + 4, centre.y - r + 13}, ring_label.append(" dB"),
             {.size = 11, .colour = "#606060"});
  }
  for (int a = 0; a < end_angle + (half ? 1 : 0); a += 30) {
    svg.Line(centre, Towards(centre, radius, a), {.colour = kGrid});
    SvgPoint at = Towards(centre, radius + 17, a);
    svg.Text({at.x, at.y + 4.5}, SpokeLabel(pattern.kind, a),
             {.size = 12, .anchor = TextAnchor::kMiddle});
  }
  if (half) {
    svg.Text({centre.x + radius, centre.y + 30}, "front", {.size = 12, .anchor = TextAnchor::kEnd});
    svg.Text({centre.x - radius, centre.y + 30}, "back", {.size = 12});
  }

  double max_dbi = -std::numeric_limits<double>::infinity();
  for (const PolarPoint& p : pattern.points) {
    if (std::isfinite(p.gain_dbi)) max_dbi = std::max(max_dbi, p.gain_dbi);
  }
  if (!std::isfinite(max_dbi)) return;
  std::vector<SvgPoint> curve;
  for (const PolarPoint& p : pattern.points) {
    curve.push_back(
        Towards(centre, radius * PolarRadius(p.gain_dbi, max_dbi, pattern.range_db), p.angle_deg));
  }
  svg.Polyline(curve, {.colour = pattern.colour, .width = 2.2});
}

}  // namespace vortelan
