#pragma once
// A line chart drawn into an SVG: axes with ticks and units, curves, marked positions, legend.

#include <optional>
#include <string>
#include <vector>

#include "chart/svg_writer.hpp"

namespace vortelan {

struct ChartBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct ChartSeries {
  std::string name = {};  // in the legend; no legend for a single curve
  std::string colour = {};
  std::string dash = {};                // empty draws solid
  std::vector<SvgPoint> points = {};    // in data units, x ascending
  std::optional<double> marked_x = {};  // a dot on the curve here (a resonance)
  std::string mark_label = {};          // written beside that dot, when not empty
};

// A vertical line across the plot at x, labelled above the plot.
struct ChartMarker {
  double x = 0;
  std::string label = {};
};

// A shaded stretch of x behind the grid, labelled above the plot.
struct ChartSpan {
  double low = 0;
  double high = 0;
  std::string label = {};
};

// Labels never cross a curve, a grid line or one another: the markers', the dots' and the
// bands' labels sit in two lanes above the plot, each as near its x as the others allow;
// the guide's label beside the plot's right edge, or in the legend.
struct LineChart {
  std::string title = {};
  std::string subtitle = {};  // a smaller line under the title; empty: none
  std::string x_label = {};   // with its unit, e.g. "frequency (MHz)"
  std::string y_label = {};
  double y_low = 0;  // the y axis runs from y_low up to the first tick at or above every point,
  double y_cap = 0;  // but never above y_cap: the curves leave through the top edge there
  std::optional<double> guide_y = {};  // a dashed horizontal line (SWR 2)
  std::string guide_label = {};
  std::vector<ChartSeries> series = {};
  std::vector<ChartMarker> markers = {};
  std::vector<ChartSpan> spans = {};
};

// Steps of 1, 2 or 5 times a power of ten that cut [low, high] into about `count` parts.
double NiceStep(double low, double high, int count);

// Draws the chart inside `box` (title, plot, axes, legend to the right of the plot when there
// is more than one curve).
void DrawLineChart(SvgWriter& svg, const LineChart& chart, const ChartBox& box);

}  // namespace vortelan
