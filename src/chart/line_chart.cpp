#include "chart/line_chart.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

constexpr std::string_view kGrid = "#d8d8d8";

struct Range {
  double low = 0;
  double high = 1;
};

// Maps data units onto the plot's pixels (y grows downwards in SVG).
struct Plot {
  ChartBox area;
  Range x;
  Range y;
  SvgPoint At(double dx, double dy) const {
    return {area.x + (dx - x.low) / (x.high - x.low) * area.width,
            area.y + area.height - (dy - y.low) / (y.high - y.low) * area.height};
  }
};

std::vector<double> Ticks(const Range& range, double step) {
  std::vector<double> ticks;
  double first = std::ceil(range.low / step - 1e-9);
  for (double k = first; k * step <= range.high + step * 1e-9; k += 1) ticks.push_back(k * step);
  return ticks;
}

int DecimalsFor(double step) {
  return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

Range XRange(const LineChart& chart) {
  Range r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const ChartSeries& s : chart.series) {
    for (const SvgPoint& p : s.points) {
      if (!std::isfinite(p.x)) continue;
      r.low = std::min(r.low, p.x);
      r.high = std::max(r.high, p.x);
    }
  }
  if (!(r.low < r.high))
    r = {std::isfinite(r.low) ? r.low - 1 : 0, std::isfinite(r.low) ? r.low + 1 : 1};
  return r;
}

Range YRange(const LineChart& chart) {
  double top = chart.y_low;
  for (const ChartSeries& s : chart.series) {
    for (const SvgPoint& p : s.points) {
      if (std::isfinite(p.y)) top = std::max(top, std::min(p.y, chart.y_cap));
    }
  }
  if (chart.guide_y) top = std::max(top, *chart.guide_y);
  if (!(top > chart.y_low)) top = chart.y_low + 1;
  double step = NiceStep(chart.y_low, top, 6);
  return {chart.y_low, std::min(chart.y_cap, std::ceil(top / step - 1e-9) * step)};
}

// The pieces of a curve that lie inside the plot's y range, cut exactly at its edges.
std::vector<std::vector<SvgPoint>> VisibleRuns(const std::vector<SvgPoint>& points,
                                               const Range& y) {
  std::vector<std::vector<SvgPoint>> runs;
  std::vector<SvgPoint> run;
  auto flush = [&] {
    if (run.size() >= 2) runs.push_back(run);
    run.clear();
  };
  for (size_t i = 1; i < points.size(); ++i) {
    SvgPoint p = points[i - 1];
    SvgPoint q = points[i];
    if (!std::isfinite(p.y) || !std::isfinite(q.y)) {
      flush();
      continue;
    }
    double t0 = 0;
    double t1 = 1;
    double dy = q.y - p.y;
    if (dy == 0) {
      if (p.y < y.low || p.y > y.high) t0 = 2;
    } else {
      double ta = (y.low - p.y) / dy;
      double tb = (y.high - p.y) / dy;
      t0 = std::max(0.0, std::min(ta, tb));
      t1 = std::min(1.0, std::max(ta, tb));
    }
    if (t0 > t1) {
      flush();
      continue;
    }
    auto lerp = [&](double t) { return SvgPoint{p.x + t * (q.x - p.x), p.y + t * dy}; };
    if (t0 > 0) flush();
    if (run.empty()) run.push_back(lerp(t0));
    run.push_back(lerp(t1));
    if (t1 < 1) flush();
  }
  flush();
  return runs;
}

std::optional<double> CurveAt(const std::vector<SvgPoint>& points, double x) {
  for (size_t i = 1; i < points.size(); ++i) {
    const SvgPoint& p = points[i - 1];
    const SvgPoint& q = points[i];
    if (x < p.x || x > q.x) continue;
    if (q.x == p.x) return p.y;
    return p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y);
  }
  return std::nullopt;
}

void DrawAxes(SvgWriter& svg, const LineChart& chart, const Plot& plot) {
  const ChartBox& a = plot.area;
  double x_step = NiceStep(plot.x.low, plot.x.high, 8);
  for (double t : Ticks(plot.x, x_step)) {
    double px = plot.At(t, plot.y.low).x;
    svg.Line({px, a.y}, {px, a.y + a.height}, {.colour = kGrid});
    svg.Line({px, a.y + a.height}, {px, a.y + a.height + 5}, {});
    svg.Text({px, a.y + a.height + 21}, FixedDigits(t, DecimalsFor(x_step)),
             {.size = 13, .anchor = TextAnchor::kMiddle});
  }
  double y_step = NiceStep(plot.y.low, plot.y.high, 6);
  std::vector<double> y_ticks = Ticks(plot.y, y_step);
  // The axis's low end is always labelled: an SWR axis reads from 1.
  if (y_ticks.empty() || y_ticks.front() > plot.y.low + y_step * 0.25) {
    y_ticks.insert(y_ticks.begin(), plot.y.low);
  }
  for (double t : y_ticks) {
    double py = plot.At(plot.x.low, t).y;
    svg.Line({a.x, py}, {a.x + a.width, py}, {.colour = kGrid});
    svg.Line({a.x - 5, py}, {a.x, py}, {});
    svg.Text({a.x - 9, py + 4.5}, FixedDigits(t, DecimalsFor(y_step)),
             {.size = 13, .anchor = TextAnchor::kEnd});
  }
  svg.Rect({a.x, a.y}, a.width, a.height, {.colour = "black", .width = 1.2}, "none");
  svg.Text({a.x + a.width / 2, a.y + a.height + 44}, chart.x_label,
           {.size = 14, .anchor = TextAnchor::kMiddle});
  svg.Text({a.x - 48, a.y + a.height / 2}, chart.y_label,
           {.size = 14, .anchor = TextAnchor::kMiddle, .rotate_deg = -90});
}

void DrawGuideAndMarkers(SvgWriter& svg, const LineChart& chart, const Plot& plot) {
  const ChartBox& a = plot.area;
  if (chart.guide_y && *chart.guide_y > plot.y.low && *chart.guide_y < plot.y.high) {
    double py = plot.At(plot.x.low, *chart.guide_y).y;
    svg.Line({a.x, py}, {a.x + a.width, py}, {.colour = "#707070", .width = 1.2, .dash = "3 3"});
    svg.Text({a.x + a.width - 6, py - 5}, chart.guide_label,
             {.size = 12, .anchor = TextAnchor::kEnd, .colour = "#505050"});
  }
  for (const ChartMarker& m : chart.markers) {
    if (m.x < plot.x.low || m.x > plot.x.high) continue;
    double px = plot.At(m.x, plot.y.low).x;
    svg.Line({px, a.y}, {px, a.y + a.height}, {.colour = "#202020", .width = 1.5, .dash = "7 4"});
    bool right_half = px > a.x + a.width * 0.7;
    svg.Text(
        {right_half ? px - 6 : px + 6, a.y + 18}, m.label,
        {.size = 13, .anchor = right_half ? TextAnchor::kEnd : TextAnchor::kStart, .bold = true});
  }
}

// The spans cut to the plot, pale enough that the grid shows through.
void DrawSpans(SvgWriter& svg, const LineChart& chart, const Plot& plot) {
  const ChartBox& a = plot.area;
  for (const ChartSpan& span : chart.spans) {
    const double low = std::max(span.low, plot.x.low);
    const double high = std::min(span.high, plot.x.high);
    if (!(high > low)) continue;
    const double left = plot.At(low, plot.y.low).x;
    const double right = plot.At(high, plot.y.low).x;
    svg.Rect({left, a.y}, right - left, a.height, {.colour = "none", .width = 0}, "#e8f0e0");
    svg.Text({(left + right) / 2, a.y + a.height - 8}, span.label,
             {.size = 12, .anchor = TextAnchor::kMiddle, .colour = "#507040"});
  }
}

void DrawSeries(SvgWriter& svg, const ChartSeries& s, const Plot& plot) {
  for (const std::vector<SvgPoint>& run : VisibleRuns(s.points, plot.y)) {
    std::vector<SvgPoint> pixels;
    pixels.reserve(run.size());
    for (const SvgPoint& p : run) pixels.push_back(plot.At(p.x, p.y));
    svg.Polyline(pixels, {.colour = s.colour, .width = 2.2, .dash = s.dash});
  }
  if (!s.marked_x || *s.marked_x < plot.x.low || *s.marked_x > plot.x.high) return;
  std::optional<double> y = CurveAt(s.points, *s.marked_x);
  if (!y || !std::isfinite(*y)) return;
  SvgPoint dot = plot.At(*s.marked_x, std::clamp(*y, plot.y.low, plot.y.high));
  svg.Circle(dot, 5, {.colour = "white", .width = 1.5}, s.colour);
  if (!s.mark_label.empty()) {
    bool right_half = dot.x > plot.area.x + plot.area.width * 0.7;
    svg.Text({right_half ? dot.x - 9 : dot.x + 9, dot.y - 9}, s.mark_label,
             {.size = 13,
              .anchor = right_half ? TextAnchor::kEnd : TextAnchor::kStart,
              .colour = s.colour,
              .bold = true});
  }
}

void DrawLegend(SvgWriter& svg, const LineChart& chart, const ChartBox& box, const Plot& plot) {
  double x = plot.area.x + plot.area.width + 18;
  double y = plot.area.y + 12;
  for (const ChartSeries& s : chart.series) {
    svg.Line({x, y}, {x + 30, y}, {.colour = s.colour, .width = 2.5, .dash = s.dash});
    if (s.marked_x) svg.Circle({x + 15, y}, 4, {.colour = "white", .width = 1}, s.colour);
    svg.Text({x + 38, y + 4.5}, s.name, {.size = 13});
    y += 24;
    if (y > box.y + box.height) break;
  }
}

// Wide enough for the longest name at 13 px (about 7.3 px a character in a sans face).
double LegendWidth(const LineChart& chart) {
  size_t longest = 0;
  for (const ChartSeries& s : chart.series) longest = std::max(longest, s.name.size());
  return 18 + 38 + 7.3 * static_cast<double>(longest) + 10;
}

}  // namespace

double NiceStep(double low, double high, int count) {
  double raw = (high - low) / std::max(1, count);
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw * 0.999) return m * power;
  }
  return 10 * power;
}

void DrawLineChart(SvgWriter& svg, const LineChart& chart, const ChartBox& box) {
  bool legend = chart.series.size() > 1;
  Plot plot;
  plot.area = {box.x + 76, box.y + 44, box.width - 76 - (legend ? LegendWidth(chart) : 24),
               box.height - 44 - 58};
  plot.x = XRange(chart);
  plot.y = YRange(chart);
  svg.Text({plot.area.x + plot.area.width / 2, box.y + 26}, chart.title,
           {.size = 17, .anchor = TextAnchor::kMiddle, .bold = true});
  DrawSpans(svg, chart, plot);
  DrawAxes(svg, chart, plot);
  DrawGuideAndMarkers(svg, chart, plot);
  for (const ChartSeries& s : chart.series) DrawSeries(svg, s, plot);
  if (legend) DrawLegend(svg, chart, box, plot);
}

}  // namespace vortelan
