#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "chart/line_chart.hpp"
#include "chart/polar_plot.hpp"
#include "chart/svg_writer.hpp"
#include "check/report/check_pictures.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

double Number(const std::string& text) { return std::stod(text); }

// The point lists of every polyline in the picture, in pixels.
std::vector<std::vector<SvgPoint>> Polylines(const std::string& svg) {
  std::vector<std::vector<SvgPoint>> lines;
  std::regex polyline(R"re(<polyline[^>]* points="([^"]*)")re");
  std::regex pair(R"re((-?[0-9.]+),(-?[0-9.]+))re");
  for (std::sregex_iterator it(svg.begin(), svg.end(), polyline), end; it != end; ++it) {
    std::string points = (*it)[1];
    lines.emplace_back();
    for (std::sregex_iterator p(points.begin(), points.end(), pair); p != end; ++p) {
      lines.back().push_back({Number((*p)[1]), Number((*p)[2])});
    }
  }
  return lines;
}

// The plot frame: the one rectangle drawn with a black stroke and no fill.
ChartBox Frame(const std::string& svg) {
  std::smatch m;
  std::regex frame(
      R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)" fill="none" stroke="black")re");
  EXPECT_TRUE(std::regex_search(svg, m, frame));
  return {Number(m[1]), Number(m[2]), Number(m[3]), Number(m[4])};
}

LineChart SwrChart(std::vector<SvgPoint> points) {
  LineChart chart;
  chart.title = "SWR";
  chart.x_label = "frequency (MHz)";
  chart.y_label = "SWR";
  chart.y_low = 1;
  chart.y_cap = 10;
  chart.series.push_back({.name = "dipole", .colour = "#1f77b4", .points = std::move(points)});
  return chart;
}

std::string Draw(const LineChart& chart) {
  SvgWriter svg(800, 480);
  DrawLineChart(svg, chart, {0, 0, 800, 480});
  return svg.Finish();
}

TEST(PlainNumber, DigitsNeverCarryALocaleOrAStraySign) {
  EXPECT_EQ(FixedDigits(14.2, 3), "14.200");
  EXPECT_EQ(FixedDigits(2.675, 2), "2.67");  // the double just below 2.675
  EXPECT_EQ(FixedDigits(-0.004, 2), "0.00");
  EXPECT_EQ(FixedDigits(-0.006, 2), "-0.01");
  EXPECT_EQ(FixedDigits(1e300, 1).size(), 303u);
  EXPECT_EQ(ShortestDigits(14.2), "14.2");
  EXPECT_EQ(ShortestDigits(0.1 + 0.2), "0.30000000000000004");
}

TEST(LineChart, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double low, high;
    int count;
    double step;
  } cases[] = {
      {12.78, 15.62, 8, 0.5}, {1, 10, 6, 2}, {1, 3.2, 6, 0.5},
      {0, 0.07, 7, 0.01},     {3, 3, 6, 1},  {1, 1000, 5, 200},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NiceStep(c.low, c.high, c.count), c.step) << c.low << ".." << c.high;
  }
}

TEST(LineChart, CurvesLeavingThroughTheTopAreCutAtTheFrameInPieces) {
  // A V-shaped SWR that rises far above the cap on both sides, and a spike in the middle.
  std::vector<SvgPoint> points;
  for (int i = 0; i <= 40; ++i) {
    double f = 13 + i * 0.05;
    double swr = 1 + 400 * std::pow(f - 14, 2);
    if (i == 20) swr = 1e9;
    points.push_back({f, swr});
  }
  std::string svg = Draw(SwrChart(points));
  ChartBox frame = Frame(svg);
  std::vector<std::vector<SvgPoint>> lines = Polylines(svg);
  ASSERT_EQ(lines.size(), 2u);  // the spike splits the valley in two
  for (const auto& line : lines) {
    for (const SvgPoint& p : line) {
      EXPECT_GE(p.y, frame.y - 0.05);
      EXPECT_LE(p.y, frame.y + frame.height + 0.05);
      EXPECT_GE(p.x, frame.x - 0.05);
      EXPECT_LE(p.x, frame.x + frame.width + 0.05);
    }
  }
  // Each piece ends on the top edge where the curve crosses the cap, not at a clamped point.
  EXPECT_NEAR(lines[0].front().y, frame.y, 0.05);
  double crossing = 14 - std::sqrt(9.0 / 400);  // SWR 10
  EXPECT_NEAR(lines[0].front().x, frame.x + (crossing - 13) / 2 * frame.width, 0.1);
}

TEST(LineChart, MarkersAndResonanceDotsSitAtTheirFrequencies) {
  LineChart chart = SwrChart({{13, 5}, {14, 1.5}, {15, 5}});
  chart.series[0].marked_x = 13.5;
  chart.series[0].mark_label = "resonance 13.500 MHz";
  chart.markers.push_back({14.5, "14.500 MHz"});
  chart.markers.push_back({20, "off the chart"});
  std::string svg = Draw(chart);
  ChartBox frame = Frame(svg);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      svg, m,
      std::regex(R"re(<line x1="([0-9.]+)" y1="[0-9.]+" x2="([0-9.]+)"[^>]*dasharray="7 4")re")));
  EXPECT_NEAR(Number(m[1]), frame.x + 0.75 * frame.width, 0.05);
  EXPECT_EQ(m[1], m[2]);
  EXPECT_NE(svg.find(">14.500 MHz<"), std::string::npos);
  EXPECT_EQ(svg.find("off the chart"), std::string::npos);

  ASSERT_TRUE(
      std::regex_search(svg, m, std::regex(R"re(<circle cx="([0-9.]+)" cy="([0-9.]+)")re")));
  EXPECT_NEAR(Number(m[1]), frame.x + 0.25 * frame.width, 0.05);
  // Halfway down the flank from 5 to 1.5, on an axis from 1 to 5.
  EXPECT_NEAR(Number(m[2]), frame.y + frame.height * (1 - (3.25 - 1) / 4), 0.05);
  EXPECT_NE(svg.find(">resonance 13.500 MHz<"), std::string::npos);
}

// An optimised SWR that stays just under its limit: the limit's line is inside the frame,
// not hidden in its top edge, whether the curves stop short of it or reach it.
TEST(LineChart, TheGuideStaysInsideTheFrameWhenTheCurvesEndAtIt) {
  for (double highest : {1.98, 2.0}) {
    SCOPED_TRACE(highest);
    LineChart chart = SwrChart({{14, highest}, {14.175, 1.6}, {14.35, 1.9}});
    chart.guide_y = 2;
    std::string svg = Draw(chart);
    ChartBox frame = Frame(svg);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        svg, m, std::regex(R"re(<line x1="[0-9.]+" y1="([0-9.]+)"[^>]*dasharray="3 3")re")));
    EXPECT_GT(Number(m[1]), frame.y + 10);
    EXPECT_LT(Number(m[1]), frame.y + frame.height / 2);
  }
}

// A band is shaded over its frequencies, cut at the frame where it runs past the sweep.
TEST(LineChart, ABandIsShadedBetweenItsEdges) {
  LineChart chart = SwrChart({{13, 5}, {14, 1.5}, {15, 5}});
  chart.spans.push_back({13.5, 14.0, "20m band"});
  chart.spans.push_back({14.5, 16.0, "past the end"});
  chart.spans.push_back({20, 21, "off the chart"});
  std::string svg = Draw(chart);
  ChartBox frame = Frame(svg);
  std::regex shade(
      R"re(<rect x="([0-9.]+)" y="([0-9.]+)" width="([0-9.]+)" height="([0-9.]+)" fill="#e8f0e0")re");
  std::vector<std::pair<double, double>> shaded;
  for (std::sregex_iterator it(svg.begin(), svg.end(), shade), end; it != end; ++it) {
    shaded.push_back({Number((*it)[1]), Number((*it)[3])});
    EXPECT_NEAR(Number((*it)[2]), frame.y, 0.05);
    EXPECT_NEAR(Number((*it)[4]), frame.height, 0.05);
  }
  ASSERT_EQ(shaded.size(), 2u);
  EXPECT_NEAR(shaded[0].first, frame.x + 0.25 * frame.width, 0.05);
  EXPECT_NEAR(shaded[0].second, 0.25 * frame.width, 0.05);
  EXPECT_NEAR(shaded[1].first + shaded[1].second, frame.x + frame.width, 0.05);
  EXPECT_NE(svg.find(">20m band<"), std::string::npos);
  EXPECT_EQ(svg.find("off the chart"), std::string::npos);
  // Behind the curve: drawn before it.
  EXPECT_LT(svg.find("#e8f0e0"), svg.find("<polyline"));
}

TEST(LineChart, TicksAreLabelledInTheAxisUnits) {
  std::string svg = Draw(SwrChart({{12.78, 9}, {15.62, 3}}));
  for (const char* label : {">13.0<", ">15.5<", ">1<", ">2<", ">10<", ">frequency (MHz)<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(svg.find(">12.5<"), std::string::npos);
  EXPECT_EQ(svg.find(">16.0<"), std::string::npos);
}

TEST(SvgWriter, TextIsEscapedAndTheSizeIsDeclared) {
  SvgWriter svg(320, 200);
  svg.Text({1, 2}, "R & X <ohm> \"quoted\"", {});
  std::string text = svg.Finish();
  EXPECT_NE(text.find(">R &amp; X &lt;ohm&gt; &quot;quoted&quot;</text>"), std::string::npos);
  EXPECT_NE(text.find("width=\"320\" height=\"200\" viewBox=\"0 0 320 200\""), std::string::npos);
}

TEST(PolarPlot, RadiusFollowsTheDecibelsBelowTheMaximum) {
  EXPECT_DOUBLE_EQ(PolarRadius(7.5, 7.5, 30), 1);
  EXPECT_DOUBLE_EQ(PolarRadius(-7.5, 7.5, 30), 0.5);
  EXPECT_DOUBLE_EQ(PolarRadius(-40, 7.5, 30), 0);
  EXPECT_DOUBLE_EQ(PolarRadius(-std::numeric_limits<double>::infinity(), 7.5, 30), 0);
}

TEST(PolarPlot, TheElevationCurveStaysInTheUpperHalfWithItsPeakOnTheOuterRing) {
  PolarPattern pattern{.title = "elevation", .kind = PolarKind::kElevation};
  for (int a = 0; a <= 180; a += 5) {
    double gain = a == 30 ? 8 : -999;  // a needle to 30 degrees, the rest at the centre
    pattern.points.push_back({static_cast<double>(a), gain});
  }
  SvgWriter svg(400, 400);
  DrawPolarPattern(svg, pattern, {0, 0, 400, 400});
  std::vector<std::vector<SvgPoint>> lines = Polylines(svg.Finish());
  // Three rings, then the curve.
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<SvgPoint>& outer = lines[0];
  SvgPoint centre{(outer.front().x + outer.back().x) / 2, outer.front().y};
  double radius = outer.front().x - centre.x;
  const std::vector<SvgPoint>& curve = lines[3];
  for (const SvgPoint& p : curve) EXPECT_LE(p.y, centre.y + 0.05);
  SvgPoint peak = curve[6];
  EXPECT_NEAR(peak.x - centre.x, radius * std::cos(M_PI / 6), 0.1);
  EXPECT_NEAR(centre.y - peak.y, radius * std::sin(M_PI / 6), 0.1);
  EXPECT_NEAR(curve[0].x, centre.x, 0.05);
}

// In a box of the height it asks for, a pattern's rings take the whole width, and under
// a half circle the caption follows "back" and "front" with no empty band between.
TEST(PolarPlot, ABoxOfItsOwnHeightLeavesNoRoomEmpty) {
  for (PolarKind kind : {PolarKind::kElevation, PolarKind::kElevationAround}) {
    const bool half = kind == PolarKind::kElevation;
    SCOPED_TRACE(half ? "half" : "whole");
    PolarPattern pattern{.title = "elevation", .kind = kind};
    for (int a = 0; a < (half ? 181 : 360); a += 5)
      pattern.points.push_back({static_cast<double>(a), 5 - std::abs(a - 30) / 10.0});
    const double height = PolarPatternHeight(pattern, 400);
    SvgWriter svg(400, static_cast<int>(height));
    DrawPolarPattern(svg, pattern, {0, 0, 400, height});
    const std::string text = svg.Finish();
    const std::vector<SvgPoint> outer = Polylines(text).at(0);  // from the right, round
    const SvgPoint right = outer.front();
    double left = right.x;
    double lowest = right.y;
    for (const SvgPoint& p : outer) {
      left = std::min(left, p.x);
      lowest = std::max(lowest, p.y);
    }
    EXPECT_NEAR(right.x - left, 400 - 2 * 36, 0.1);  // as wide as the box allows
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"re(y="([0-9.]+)"[^>]*>rings 10 dB)re")));
    const double caption = Number(m[1]);
    EXPECT_LE(caption, height);
    EXPECT_GT(caption, lowest);
    EXPECT_LT(caption - lowest, 70);
  }
}

// A heading as a beam is read: 0 at the top, 90 to the right (clockwise).
TEST(PolarPlot, TheAzimuthReadsHeadingsClockwiseFromTheTop) {
  PolarPattern pattern{.title = "azimuth", .kind = PolarKind::kAzimuth};
  for (int a = 0; a < 360; a += 5)
    pattern.points.push_back({static_cast<double>(a), a == 90 ? 8.0 : -99.0});
  SvgWriter svg(400, 400);
  DrawPolarPattern(svg, pattern, {0, 0, 400, 400});
  const std::string text = svg.Finish();
  std::vector<std::vector<SvgPoint>> lines = Polylines(text);
  const std::vector<SvgPoint>& outer = lines[0];  // drawn from the right, counter-clockwise
  const SvgPoint centre{(outer[0].x + outer[60].x) / 2, outer[0].y};
  const SvgPoint peak = lines.back()[18];  // the heading of 90 degrees
  EXPECT_NEAR(peak.y, centre.y, 0.05);
  EXPECT_GT(peak.x, centre.x + 100);
  // The spoke at the top reads 0 degrees, the one to the right 90.
  auto label_at = [&](const std::string& label) {
    std::smatch m;
    std::regex_search(text, m, std::regex("x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*>" + label + "<"));
    return SvgPoint{Number(m[1]), Number(m[2])};
  };
  EXPECT_NEAR(label_at("0\u00b0").x, centre.x, 0.05);
  EXPECT_LT(label_at("0\u00b0").y, centre.y - 100);
  EXPECT_GT(label_at("90\u00b0").x, centre.x + 100);
}

TEST(CheckPictures, TheSwrScaleKeepsOneToTwoInTheLowerHalf) {
  auto curve = [](std::vector<double> swr) {
    SwrCurve c{"x"};
    for (std::size_t i = 0; i < swr.size(); ++i)
      c.points.push_back({static_cast<double>(i), swr[i]});
    return c;
  };
  EXPECT_EQ(SwrScaleTop({curve({9, 1.2, 9})}), 3);
  EXPECT_EQ(SwrScaleTop({curve({9, 2, 9})}), 3);
  // Widened only when the lowest SWR is above 2, its minimum then in the lower half.
  EXPECT_EQ(SwrScaleTop({curve({9, 2.6, 9})}), 5);
  EXPECT_EQ(SwrScaleTop({curve({30, 9.2, 30})}), 18);
  // Of several curves, the one whose minimum is highest decides.
  EXPECT_EQ(SwrScaleTop({curve({9, 1.1, 9}), curve({9, 2.6, 9})}), 5);
  EXPECT_EQ(SwrScaleTop({}), 3);
}

TEST(CheckPictures, HalfPowerEdgesOfACut) {
  // A lobe at 0 falling 1 dB each 10 degrees, closed round: -3 dB at -30 and +30.
  std::vector<PolarPoint> cut;
  for (int a = 0; a < 360; a += 10) {
    const double off = std::min(a, 360 - a);
    cut.push_back({static_cast<double>(a), 10 - off / 10});
  }
  std::optional<HalfPower> around = HalfPowerEdges(cut, true);
  ASSERT_TRUE(around);
  EXPECT_NEAR(around->width_deg, 60, 1e-9);
  EXPECT_NEAR(std::remainder(around->from_deg, 360.0), -30, 1e-9);
  EXPECT_NEAR(around->to_deg, 30, 1e-9);
  // Not closed round, the peak at the end of the cut has no edge beyond it.
  EXPECT_FALSE(HalfPowerEdges(cut, false));
  // A cut that never falls 3 dB has no beamwidth.
  EXPECT_FALSE(HalfPowerEdges({{0, 5}, {90, 4}, {180, 5}}, true));
}

TEST(CheckPictures, ABeamsPictureHoldsItsPatternsAndInFreeSpaceTheWholeElevationCircle) {
  CheckPicture picture{.title = "yagi", .freq_mhz = 14, .curve = {"yagi", {{13, 3}, {15, 3}}}};
  EXPECT_NE(SingleCheckSvg(picture).find("height=\"480\""), std::string::npos);
  picture.elevation = std::vector<PolarPoint>{{30, 8}, {150, -10}, {330, 2}};
  picture.azimuth = std::vector<PolarPoint>{{0, 8}, {180, -10}};
  picture.azimuth_elevation_deg = 30;
  for (bool around : {false, true}) {
    picture.elevation_around = around;
    std::string svg = SingleCheckSvg(picture);
    EXPECT_NE(svg.find("height=\"880\""), std::string::npos);
    EXPECT_NE(svg.find(">azimuth at 30\u00b0 elevation<"), std::string::npos);
    // The elevation's outer ring: a half circle over ground, the whole circle in free space.
    std::vector<std::vector<SvgPoint>> lines = Polylines(svg);
    auto ring =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.size() > 50; });
    ASSERT_NE(ring, lines.end());
    EXPECT_EQ(ring->size(), around ? 121u : 61u) << around;
    // Below the horizon only in free space.
    EXPECT_EQ(svg.find(">-30\u00b0<") != std::string::npos, around);
  }
}

}  // namespace
}  // namespace vortelan
