#include "optimise/optimise_svg.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/line_chart.hpp"
#include "chart/polar_plot.hpp"
#include "check/engine/sweep_analysis.hpp"
#include "check/model/design_names.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {

namespace {

constexpr int kWidth = 800;
constexpr int kChartHeight = 300;
constexpr int kPolarSize = 400;
constexpr std::string_view kBefore = "#ff7f0e";
constexpr std::string_view kAfter = "#1f77b4";

std::vector<PolarPoint> Polar(const std::vector<CutPoint>& cut) {
  std::vector<PolarPoint> polar;
  for (const CutPoint& p : cut) polar.push_back({p.angle_deg, p.gain_dbi});
  return polar;
}

std::vector<SvgPoint> Curve(const AcrossBand& figures, double BandPoint::*field) {
  std::vector<SvgPoint> points;
  for (const BandPoint& point : figures.points) points.push_back({point.mhz, point.*field});
  return points;
}

LineChart Chart(const OptimiseReport& report, const std::string& title, const std::string& y_label,
                double BandPoint::*field) {
  LineChart chart{.title = title, .x_label = "frequency (MHz)", .y_label = y_label};
  // The fine curves where they were taken, else the band's points.
  const bool fine = !report.after_curve.points.empty();
  const std::vector<SvgPoint> before =
      Curve(fine ? report.before_curve : report.before_figures, field);
  const std::vector<SvgPoint> after =
      Curve(fine ? report.after_curve : report.after_figures, field);
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const std::vector<SvgPoint>* curve : {&before, &after}) {
    for (const SvgPoint& p : *curve) {
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
  }
  const double step = NiceStep(low, std::max(high, low + 0.1), 4);
  chart.y_low = std::floor(low / step) * step;
  chart.y_cap = std::numeric_limits<double>::max();
  chart.series.push_back({.name = "the screen's design",
                          .colour = std::string(kBefore),
                          .dash = "8 3",
                          .points = before});
  chart.series.push_back({.name = "optimised", .colour = std::string(kAfter), .points = after});
  return chart;
}

}  // namespace

std::string OptimiseSvg(const OptimiseReport& report) {
  const bool pattern = report.after_figures.pattern && !report.after_figures.points.empty();
  const int charts = pattern ? 3 : 1;
  const Ground ground = report.request.check.options.ground;
  const PolarKind kind =
      ground == Ground::kFree ? PolarKind::kElevationAround : PolarKind::kElevation;
  // Both patterns are of one kind, side by side: the box as tall as its rings need.
  const double polar_height = PolarPatternHeight({.kind = kind}, kPolarSize);
  SvgWriter svg(kWidth, kChartHeight * charts + (pattern ? static_cast<int>(polar_height) : 0));
  const std::string where = ground == Ground::kFree
                                ? "free space"
                                : TrimmedDigits(report.height_m, 2) + " m over " +
                                      std::string(GroundName(ground)) + " ground";
  const std::string title = std::string(DesignName(report.screen.design)) + ", " + where + ": ";
  LineChart swr = Chart(report, title + "SWR across the band",
                        "SWR at " + TrimmedDigits(report.request.check.options.z0_ohm, 1) + " ohm",
                        &BandPoint::swr);
  swr.y_low = 1;
  swr.y_cap = 10;
  swr.guide_y = report.request.limits.swr_max;
  swr.guide_label = "SWR " + TrimmedDigits(report.request.limits.swr_max, 2);
  DrawLineChart(svg, swr, {0, 0, kWidth, kChartHeight});
  if (!pattern) return svg.Finish();
  DrawLineChart(svg, Chart(report, title + "forward gain", "gain (dBi)", &BandPoint::gain_dbi),
                {0, kChartHeight, kWidth, kChartHeight});
  LineChart fb = Chart(report, title + "front-to-back", "F/B (dB)", &BandPoint::fb_db);
  if (report.request.limits.fb_min) {
    fb.guide_y = *report.request.limits.fb_min;
    fb.guide_label = "F/B " + TrimmedDigits(*report.request.limits.fb_min, 1) + " dB";
  }
  DrawLineChart(svg, fb, {0, 2.0 * kChartHeight, kWidth, kChartHeight});

  const std::size_t centre = report.after_figures.points.size() / 2;
  auto polar = [&](const AcrossBand& figures, const std::string& name, std::string_view colour,
                   double x) {
    const BandPoint& point = figures.points[centre];
    PolarPattern elevation{.title = name + " at " + FixedDigits(point.mhz, 3) +
                                    " MHz: " + FixedDigits(point.gain_dbi, 2) + " dBi",
                           .kind = kind,
                           .colour = std::string(colour),
                           .points = Polar(ElevationCut(point.pattern))};
    DrawPolarPattern(svg, elevation, {x, 3.0 * kChartHeight, kPolarSize, polar_height});
  };
  polar(report.after_figures, "optimised", kAfter, 0);
  polar(report.before_figures, "the screen's", kBefore, kPolarSize);
  return svg.Finish();
}

}  // namespace vortelan
