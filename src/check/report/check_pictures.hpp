#pragma once
// The pictures that `--svg` writes: one check's SWR curve and patterns, or every design's curve.

#include <optional>
#include <string>
#include <vector>

#include "chart/line_chart.hpp"
#include "chart/polar_plot.hpp"
#include "chart/svg_writer.hpp"

namespace vortelan {

struct SwrCurve {
  std::string design;
  std::vector<SvgPoint> points = {};  // x in MHz, y the SWR
  std::optional<double> resonance_mhz = {};
};

struct CheckPicture {
  std::string title;
  double freq_mhz = 0;
  double z0_ohm = 50;
  SwrCurve curve = {};
  // The beams': gain against elevation through the front and back, and against azimuth.
  std::optional<std::vector<PolarPoint>> elevation = {};
  std::optional<std::vector<PolarPoint>> azimuth = {};
  double azimuth_elevation_deg = 0;        // the elevation of the azimuth cut
  bool elevation_around = false;           // free space: the elevation cut goes all round
  std::optional<ChartSpan> band = {};      // the band the antenna is for, shaded
  std::optional<SwrCurve> rig_curve = {};  // the SWR at the rig end of the feed line
};

// One check: the SWR chart, and below it the two patterns side by side when there are any.
std::string SingleCheckSvg(const CheckPicture& picture);

// Every design's SWR curve on one chart, a legend naming each with its resonance.
std::string CheckAllSvg(const std::string& title, double freq_mhz, double z0_ohm,
                        const std::vector<SwrCurve>& curves,
                        const std::optional<ChartSpan>& band = std::nullopt);

}  // namespace vortelan
