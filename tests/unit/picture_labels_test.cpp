// Every label of every picture lies in free space: its box, from its font size and its
// character count, crosses no drawn line and overlaps no other label. Read back from the
// SVG text itself, over every design at several bands, over a ground and in free space.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chart/svg_writer.hpp"
#include "check/engine/check_all.hpp"
#include "check/engine/run_check.hpp"
#include "check/model/design_names.hpp"
#include "check/report/check_pictures.hpp"
#include "check/report/report_figures.hpp"
#include "fakes/fake_nec2c.hpp"
#include "rf/feedline.hpp"
#include "rf/insulation.hpp"

namespace vortelan {
namespace {

struct Label {
  std::string text;
  TextBox box;
};

struct Drawing {
  std::vector<Segment> segments;
  std::vector<Label> labels;
};

double Attribute(const std::string& element, const std::string& name, double otherwise = 0) {
  const std::size_t at = element.find(" " + name + "=\"");
  if (at == std::string::npos) return otherwise;
  return std::stod(element.substr(at + name.size() + 3));
}

std::string Unescaped(std::string text) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                 {"&gt;", ">"},
                                 {"&quot;", "\""},
                                 {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(from)) != std::string::npos;)
      text.replace(at, from.size(), to);
  }
  return text;
}

// The lines, polylines, outlined rectangles and circles as segments; the texts as boxes.
Drawing Read(const std::string& svg) {
  Drawing drawing;
  for (std::size_t open = svg.find('<'); open != std::string::npos;
       open = svg.find('<', open + 1)) {
    const std::size_t close = svg.find('>', open);
    const std::string element = svg.substr(open, close - open);
    const std::string kind = element.substr(1, element.find(' ') - 1);
    if (kind == "line") {
      drawing.segments.push_back({{Attribute(element, "x1"), Attribute(element, "y1")},
                                  {Attribute(element, "x2"), Attribute(element, "y2")}});
    } else if (kind == "polyline") {
      std::istringstream points(element.substr(element.find("points=\"") + 8));
      std::vector<SvgPoint> line;
      double x, y;
      char comma;
      while (points >> x >> comma >> y) line.push_back({x, y});
      for (std::size_t i = 1; i < line.size(); ++i)
        drawing.segments.push_back({line[i - 1], line[i]});
    } else if (kind == "rect") {
      if (element.find("stroke=\"none\"") != std::string::npos) continue;  // a ground
      const double x = Attribute(element, "x"), y = Attribute(element, "y");
      const double w = Attribute(element, "width"), h = Attribute(element, "height");
      const SvgPoint c[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
      for (int i = 0; i < 4; ++i) drawing.segments.push_back({c[i], c[(i + 1) % 4]});
    } else if (kind == "circle") {
      const double x = Attribute(element, "cx"), y = Attribute(element, "cy");
      const double r = Attribute(element, "r");
      const SvgPoint c[] = {{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}};
      for (int i = 0; i < 4; ++i) drawing.segments.push_back({c[i], c[(i + 1) % 4]});
    } else if (kind == "text") {
      SvgLabel label{.size = Attribute(element, "font-size")};
      if (element.find("text-anchor=\"middle\"") != std::string::npos)
        label.anchor = TextAnchor::kMiddle;
      if (element.find("text-anchor=\"end\"") != std::string::npos) label.anchor = TextAnchor::kEnd;
      label.bold = element.find("font-weight=\"bold\"") != std::string::npos;
      if (std::size_t turn = element.find("rotate("); turn != std::string::npos)
        label.rotate_deg = std::stod(element.substr(turn + 7));
      const std::string text = Unescaped(svg.substr(close + 1, svg.find('<', close) - close - 1));
      drawing.labels.push_back(
          {text, LabelBox({Attribute(element, "x"), Attribute(element, "y")}, text, label)});
    }
  }
  return drawing;
}

// Every collision, as "label crosses a line", "label overlaps label" or "label leaves the
// picture".
std::vector<std::string> Collisions(const std::string& svg) {
  const Drawing drawing = Read(svg);
  const double width = Attribute(svg, "width"), height = Attribute(svg, "height");
  std::vector<std::string> found;
  for (std::size_t i = 0; i < drawing.labels.size(); ++i) {
    const Label& label = drawing.labels[i];
    if (label.box.left < 0 || label.box.top < 0 || label.box.right > width ||
        label.box.bottom > height)
      found.push_back("'" + label.text + "' leaves the picture");
    for (const Segment& s : drawing.segments) {
      if (Crosses(s, label.box)) {
        found.push_back("'" + label.text + "' crosses a line from " + std::to_string(s.from.x) +
                        "," + std::to_string(s.from.y) + " to " + std::to_string(s.to.x) + "," +
                        std::to_string(s.to.y));
        break;
      }
    }
    for (std::size_t j = i + 1; j < drawing.labels.size(); ++j) {
      if (Overlaps(label.box, drawing.labels[j].box))
        found.push_back("'" + label.text + "' overlaps '" + drawing.labels[j].text + "'");
    }
  }
  return found;
}

TEST(PictureLabels, TheGeometryOfABoxAgainstLinesAndLabels) {
  const TextBox box = LabelBox({100, 50}, "SWR 2", {.size = 10});  // 30 x 10.5
  EXPECT_DOUBLE_EQ(box.right - box.left, 30);
  EXPECT_TRUE(Crosses({{90, 45}, {140, 45}}, box));    // straight through
  EXPECT_TRUE(Crosses({{110, 46}, {111, 47}}, box));   // wholly inside
  EXPECT_FALSE(Crosses({{90, 60}, {140, 60}}, box));   // below
  EXPECT_FALSE(Crosses({{131, 0}, {131, 100}}, box));  // beside
  EXPECT_TRUE(Overlaps(box, LabelBox({125, 52}, "x", {.size = 10})));
  EXPECT_FALSE(Overlaps(box, LabelBox({131, 50}, "x", {.size = 10})));
  // A quarter turn stands the box on its end.
  const TextBox turned = LabelBox({50, 100}, "SWR 2", {.size = 10, .rotate_deg = -90});
  EXPECT_DOUBLE_EQ(turned.bottom - turned.top, 30);
  EXPECT_DOUBLE_EQ(turned.right - turned.left, 10.5);
}

TEST(PictureLabels, NoLabelCrossesACurveAGridLineOrAnotherLabel) {
  const Design designs[] = {Design::kDipole,   Design::kYagi, Design::kVee,  Design::kLoop,
                            Design::kVertical, Design::kQuad, Design::kDelta};
  for (Single freq : {3.6f, 14.2f, 50.1f}) {
    for (Ground ground : {Ground::kAverage, Ground::kFree}) {
      if (ground == Ground::kFree && freq != 14.2f) continue;  // the circle all round, once
      std::vector<SwrCurve> curves;
      for (Design design : designs) {
        FakeNec2c fake;
        JobSlots slots(4);
        CheckRequest request{.design = design, .freq = freq, .options = {}};
        request.options.ground = ground;
        // High enough for every design's lowest wire at the lowest band; the vee at its own.
        if (design != Design::kVee) request.options.height_m = 30;
        request.extras.azimuth_cut = true;
        // Over a ground, the longest titles: a jacket and a feed line to name too.
        if (ground != Ground::kFree) {
          request.options.insulation = *rf::ParseInsulation("pvc:0.8mm", 0.002);
          request.options.feedline = *rf::ParseFeedline("rg213:30m");
        }
        Result<CheckReport> outcome = RunCheck(request, fake, slots);
        ASSERT_TRUE(outcome) << outcome.error();
        CheckPicture picture = CheckPictureOf(*outcome);
        // The band shading and its label too, where a band is given.
        picture.band = ChartSpan{Widen<double>(freq) * 0.99, Widen<double>(freq) * 1.01, "band"};
        const std::string svg = SingleCheckSvg(picture);
        ASSERT_TRUE(outcome->beam);
        EXPECT_EQ(Collisions(svg), std::vector<std::string>{})
            << picture.title << ", " << picture.conditions;
        curves.push_back(SwrCurveOf(std::string(DesignName(design)), *outcome));
      }
      const std::string all =
          CheckAllSvg("SWR of every design", "conditions", Widen<double>(freq), 50, curves);
      EXPECT_EQ(Collisions(all), std::vector<std::string>{}) << "check all at " << freq;
    }
  }
}

}  // namespace
}  // namespace vortelan
