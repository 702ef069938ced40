#include "trim/trim_picture.hpp"

#include "chart/line_chart.hpp"
#include "check/model/design_names.hpp"
#include "check/report/report_figures.hpp"
#include "numeric/plain_number.hpp"
#include "rf/impedance.hpp"

namespace vortelan {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

std::string Mhz(double mhz) { return FixedDigits(mhz, 3) + " MHz"; }

std::vector<SvgPoint> Curve(const std::vector<rf::ImpedancePoint>& points, double z0_ohm) {
  std::vector<SvgPoint> curve;
  for (const rf::ImpedancePoint& point : points)
    curve.push_back({point.mhz, rf::Swr(point.z_ohm, z0_ohm)});
  return curve;
}

}  // namespace

std::string TrimSvg(const TrimReport& report) {
  const MeasurementSummary& m = report.measured;
  LineChart chart;
  chart.title = "trim: " + std::string(DesignTitle(report.built.design)) + " for " +
                Mhz(report.freq_mhz) + ", surroundings " +
                FixedDigits(report.surroundings_percent, 2) + " %";
  // The conditions as the check's pictures say them, from the same fields.
  CheckReport conditions;
  conditions.request = report.request.check;
  conditions.height_m = report.height_m;
  conditions.feed_height_m = report.feed_height_m;
  chart.subtitle = PictureConditions(conditions);
  chart.x_label = "frequency (MHz)";
  chart.y_label = "SWR at " + TrimmedDigits(report.request.check.options.z0_ohm, 1) + " ohm";
  chart.y_low = 1;
  chart.y_cap = 10;
  chart.guide_y = 2;
  chart.guide_label = "SWR 2";
  chart.markers.push_back({report.freq_mhz, Mhz(report.freq_mhz)});
  if (const std::optional<rf::Band>& band = report.request.check.options.band)
    chart.spans.push_back({band->low_mhz, band->high_mhz, std::string(band->name)});

  std::vector<SvgPoint> measured;
  for (const MeasuredPoint& point : report.measurement.points) {
    measured.push_back({point.mhz, report.measurement.has_impedance
                                       ? rf::Swr(point.z_ohm, report.request.check.options.z0_ohm)
                                       : point.swr});
  }
  chart.series.push_back({.name = "measured",
                          .colour = "#d62728",
                          .points = measured,
                          .marked_x = m.resonance_mhz,
                          .mark_label = "resonance " + Mhz(*m.resonance_mhz)});
  chart.series.push_back(
      {.name = "model as built",
       .colour = "#1f77b4",
       .dash = "8 3",
       .points = Curve(report.model_curve, report.request.check.options.z0_ohm)});
  chart.series.push_back(
      {.name = "predicted after the cut",
       .colour = "#2ca02c",
       .points = Curve(report.predicted_curve, report.request.check.options.z0_ohm),
       .marked_x = report.predicted_resonance_mhz});
  SvgWriter svg(kWidth, kHeight);
  DrawLineChart(svg, chart, {0, 0, kWidth, kHeight});
  return svg.Finish();
}

}  // namespace vortelan
