#include "check/report/check_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/line_chart.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

// Eight colours told apart on screen and in print; dashes help where colours fail.
constexpr std::string_view kColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728",
                                         "#9467bd", "#8c564b", "#e377c2", "#17becf"};
constexpr std::string_view kDashes[] = {"", "", "", "", "8 3", "8 3", "8 3", "8 3"};

constexpr int kChartWidth = 800;
constexpr int kChartHeight = 480;
constexpr int kPolarSize = 400;

std::string Mhz(double mhz) { return FixedDigits(mhz, 3) + " MHz"; }

LineChart SwrChart(const std::string& title, double freq_mhz, double z0_ohm) {
  LineChart chart;
  chart.title = title;
  chart.x_label = "frequency (MHz)";
  chart.y_label = "SWR at " + FixedDigits(z0_ohm, 0) + " ohm";
  chart.y_low = 1;
  chart.y_cap = 10;
  chart.guide_y = 2;
  chart.guide_label = "SWR 2";
  chart.markers.push_back({freq_mhz, Mhz(freq_mhz)});
  return chart;
}

double PeakGain(const std::vector<PolarPoint>& points) {
  double peak = -std::numeric_limits<double>::infinity();
  for (const PolarPoint& p : points) peak = std::max(peak, p.gain_dbi);
  return peak;
}

}  // namespace

std::string SingleCheckSvg(const CheckPicture& picture) {
  bool patterns = picture.elevation.has_value() || picture.azimuth.has_value();
  SvgWriter svg(kChartWidth, kChartHeight + (patterns ? kPolarSize : 0));
  LineChart chart = SwrChart(picture.title, picture.freq_mhz, picture.z0_ohm);
  if (picture.band) chart.spans.push_back(*picture.band);
  ChartSeries series{.colour = std::string(kColours[0]), .points = picture.curve.points};
  if (picture.curve.resonance_mhz) {
    series.marked_x = picture.curve.resonance_mhz;
    series.mark_label = "resonance " + Mhz(*picture.curve.resonance_mhz);
  } else {
    chart.title += " (no resonance in the sweep)";
  }
  chart.series.push_back(std::move(series));
  if (picture.rig_curve) {
    chart.series[0].name = "at the antenna";
    chart.series.push_back({.name = picture.rig_curve->design,
                            .colour = std::string(kColours[1]),
                            .dash = "8 3",
                            .points = picture.rig_curve->points});
  }
  DrawLineChart(svg, chart, {0, 0, kChartWidth, kChartHeight});

  if (picture.elevation) {
    PolarPattern elevation{
        .title = "elevation, forward and back",
        .kind = picture.elevation_around ? PolarKind::kElevationAround : PolarKind::kElevation,
        .points = *picture.elevation};
    if (double peak = PeakGain(elevation.points); std::isfinite(peak)) {
      elevation.title += ": max " + FixedDigits(peak, 1) + " dBi";
    }
    DrawPolarPattern(svg, elevation, {0, kChartHeight, kPolarSize, kPolarSize});
  }
  if (picture.azimuth) {
    PolarPattern azimuth{
        .title = "azimuth at " + FixedDigits(picture.azimuth_elevation_deg, 0) + "\u00b0 elevation",
        .kind = PolarKind::kAzimuth,
        .points = *picture.azimuth};
    DrawPolarPattern(svg, azimuth, {kPolarSize, kChartHeight, kPolarSize, kPolarSize});
  }
  return svg.Finish();
}

std::string CheckAllSvg(const std::string& title, double freq_mhz, double z0_ohm,
                        const std::vector<SwrCurve>& curves, const std::optional<ChartSpan>& band) {
  constexpr int kWidth = 1000;
  constexpr int kHeight = 560;
  SvgWriter svg(kWidth, kHeight);
  LineChart chart = SwrChart(title, freq_mhz, z0_ohm);
  if (band) chart.spans.push_back(*band);
  size_t i = 0;
  for (const SwrCurve& curve : curves) {
    size_t k = i++ % std::size(kColours);
    ChartSeries series{
        .name = curve.design + (curve.points.empty()  ? ": check failed"
                                : curve.resonance_mhz ? ", res. " + Mhz(*curve.resonance_mhz)
                                                      : ", no resonance"),
        .colour = std::string(kColours[k]),
        .dash = std::string(kDashes[k]),
        .points = curve.points,
        .marked_x = curve.resonance_mhz};
    chart.series.push_back(std::move(series));
  }
  DrawLineChart(svg, chart, {0, 0, kWidth, kHeight});
  return svg.Finish();
}

}  // namespace vortelan
