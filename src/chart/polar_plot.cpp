#include "chart/polar_plot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "chart/text_wrap.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

constexpr std::string_view kGrid = "#c8c8c8";
constexpr SvgLabel kSubtitle{.size = 12, .anchor = TextAnchor::kMiddle, .colour = "#404040"};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

SvgPoint Towards(SvgPoint centre, double radius, double angle_deg) {
  double a = angle_deg * std::numbers::pi / 180;
  return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

// The angle on the page, counter-clockwise from the right, of a pattern's angle.
double PageAngle(PolarKind kind, double angle_deg) {
  return kind == PolarKind::kAzimuth ? 90 - angle_deg : angle_deg;
}

// What the spoke at page angle `page` reads.
std::string SpokeLabel(PolarKind kind, int page) {
  int shown = page;
  if (kind == PolarKind::kElevation) shown = std::min(page, 180 - page);
  if (kind == PolarKind::kElevationAround) {
    shown = page <= 90 ? page : page <= 270 ? 180 - page : page - 360;
  }
  if (kind == PolarKind::kAzimuth) shown = ((90 - page) % 360 + 360) % 360;
  return std::to_string(shown) + "\u00b0";
}

// Room for the title above, the spoke labels (and "front"/"back") around the rings, and
// the caption below.
constexpr double kLabels = 30;
constexpr double kCaption = 36;

std::vector<std::string> SubtitleLines(const PolarPattern& pattern, double width) {
  return Lines(
      Wrapped(pattern.subtitle, static_cast<std::size_t>((width - 16) / (kSubtitle.size * 0.6))));
}

double TitleSpace(const std::vector<std::string>& subtitle) {
  return 40 + 15 * static_cast<double>(subtitle.size());
}

// Below the rings: the half circle has "front"/"back" under its base line; the whole one
// its lower spoke labels.
double BelowRings(bool half) { return (half ? 24 : kLabels) + kCaption; }

double WidestRadius(double width) { return width / 2 - kLabels - 6; }

// The rings' place in the box.
struct Rings {
  SvgPoint centre;
  double radius;
  bool half;  // the elevation: a half circle
  int end_angle() const { return half ? 180 : 360; }
};

void DrawTitles(SvgWriter& svg, const PolarPattern& pattern, const ChartBox& box,
                const Rings& rings, const std::vector<std::string>& subtitle) {
  svg.Text({rings.centre.x, box.y + 24}, pattern.title,
           {.size = 15, .anchor = TextAnchor::kMiddle, .bold = true});
  for (std::size_t i = 0; i < subtitle.size(); ++i) {
    svg.Text({rings.centre.x, box.y + 42 + 15 * static_cast<double>(i)}, subtitle[i], kSubtitle);
  }
}

// Rings every 10 dB below the maximum, the spokes and their labels; the rings' levels in dB.
std::vector<double> DrawGrid(SvgWriter& svg, const PolarPattern& pattern, const Rings& rings) {
  const SvgPoint centre = rings.centre;
  std::vector<double> levels;
  for (double db = 0; db <= pattern.range_db - 10 + 1e-9; db += 10) {
    double r = rings.radius * (1 - db / pattern.range_db);
    levels.push_back(db);
    std::vector<SvgPoint> ring;
    for (int a = 0; a <= rings.end_angle(); a += 3) ring.push_back(Towards(centre, r, a));
    svg.Polyline(ring, {.colour = db == 0 ? "#808080" : kGrid, .width = db == 0 ? 1.3 : 1});
  }
  for (int a = 0; a < rings.end_angle() + (rings.half ? 1 : 0); a += 30) {
    svg.Line(centre, Towards(centre, rings.radius, a), {.colour = kGrid});
    SvgPoint at = Towards(centre, rings.radius + 17, a);
    svg.Text({at.x, at.y + 4.5}, SpokeLabel(pattern.kind, a),
             {.size = 12, .anchor = TextAnchor::kMiddle});
  }
  if (rings.half) {
    svg.Text({centre.x + rings.radius, centre.y + 30}, "front",
             {.size = 12, .anchor = TextAnchor::kEnd});
    svg.Text({centre.x - rings.radius, centre.y + 30}, "back", {.size = 12});
  }
  return levels;
}

// The pattern's curve, with the marked edges and dots where asked; nothing without a gain.
void DrawCurve(SvgWriter& svg, const PolarPattern& pattern, const Rings& rings) {
  double max_dbi = -std::numeric_limits<double>::infinity();
  for (const PolarPoint& p : pattern.points) {
    if (std::isfinite(p.gain_dbi)) max_dbi = std::max(max_dbi, p.gain_dbi);
  }
  if (!std::isfinite(max_dbi)) return;
  auto at = [&](double angle_deg, double gain_dbi) {
    return Towards(rings.centre, rings.radius * PolarRadius(gain_dbi, max_dbi, pattern.range_db),
                   PageAngle(pattern.kind, angle_deg));
  };
  if (pattern.marks) {
    for (double edge : {pattern.marks->from_deg, pattern.marks->to_deg}) {
      svg.Line(rings.centre, Towards(rings.centre, rings.radius, PageAngle(pattern.kind, edge)),
               {.colour = "#d62728", .width = 1.2, .dash = "5 3"});
    }
  }
  std::vector<SvgPoint> curve;
  for (const PolarPoint& p : pattern.points) curve.push_back(at(p.angle_deg, p.gain_dbi));
  svg.Polyline(curve, {.colour = pattern.colour, .width = 2.2});
  if (!pattern.marks) return;
  for (double dot : pattern.marks->dots_deg) {
    // The curve's gain there, from the nearest point.
    const PolarPoint* nearest = nullptr;
    for (const PolarPoint& p : pattern.points) {
      if (!nearest || std::abs(std::remainder(p.angle_deg - dot, 360.0)) <
                          std::abs(std::remainder(nearest->angle_deg - dot, 360.0)))
        nearest = &p;
    }
    if (nearest) svg.Circle(at(dot, nearest->gain_dbi), 4, {.colour = "white"}, "#d62728");
  }
}

// Each ring's label just inside it, between two spokes, where nothing crosses it; where
// there is no such place the caption's scale says what the rings are.
void LabelRings(SvgWriter& svg, const PolarPattern& pattern, const Rings& rings,
                const std::vector<double>& levels) {
  const SvgLabel ring_label{.size = 11, .anchor = TextAnchor::kMiddle, .colour = "#606060"};
  for (double db : levels) {
    const double r = rings.radius * (1 - db / pattern.range_db);
    const std::string text = db == 0 ? "0 dB" : "-" + FixedDigits(db, 0) + " dB";
    for (int page = 15; page < rings.end_angle(); page += 30) {
      const SvgPoint at = Towards(rings.centre, r - 9, page);
      if (svg.IsFree(LabelBox(at, text, ring_label))) {
        svg.Text(at, text, ring_label);
        break;
      }
    }
  }
}

}  // namespace

double PolarRadius(double gain_dbi, double max_dbi, double range_db) {
  if (!std::isfinite(gain_dbi)) return 0;
  return std::clamp(1 - (max_dbi - gain_dbi) / range_db, 0.0, 1.0);
}

double PolarPatternHeight(const PolarPattern& pattern, double width) {
  const bool half = pattern.kind == PolarKind::kElevation;
  const double rings = WidestRadius(width) * (half ? 1 : 2);
  return std::ceil(TitleSpace(SubtitleLines(pattern, width)) + kLabels + rings + BelowRings(half));
}

void DrawPolarPattern(SvgWriter& svg, const PolarPattern& pattern, const ChartBox& box) {
  bool half = pattern.kind == PolarKind::kElevation;
  const std::vector<std::string> subtitle = SubtitleLines(pattern, box.width);
  const double title = TitleSpace(subtitle);
  double tall = box.height - title - kLabels - BelowRings(half);
  double radius = std::min(WidestRadius(box.width), half ? tall : tall / 2);
  const Rings rings{{box.x + box.width / 2, box.y + title + kLabels + radius}, radius, half};
  DrawTitles(svg, pattern, box, rings, subtitle);
  const std::vector<double> levels = DrawGrid(svg, pattern, rings);
  DrawCurve(svg, pattern, rings);
  LabelRings(svg, pattern, rings, levels);
  const SvgLabel caption{.size = 12, .anchor = TextAnchor::kMiddle, .colour = "#a01818"};
  if (pattern.marks && !pattern.marks->caption.empty()) {
    svg.Text({rings.centre.x, box.y + box.height - 24}, pattern.marks->caption, caption);
  }
  svg.Text({rings.centre.x, box.y + box.height - 8},
           "rings " + FixedDigits(10, 0) + " dB apart, the outer one the maximum",
           {.size = 11, .anchor = TextAnchor::kMiddle, .colour = "#606060"});
}

}  // namespace vortelan
