#pragma once
// A small writer of SVG text: lines, polylines, circles, rectangles and labels.

#include <string>
#include <string_view>
#include <vector>

namespace vortelan {

struct SvgPoint {
  double x = 0;
  double y = 0;
};

enum class TextAnchor { kStart, kMiddle, kEnd };

struct SvgStroke {
  std::string_view colour = "black";
  double width = 1;
  std::string_view dash = {};  // an SVG dash array such as "6 4"; empty draws solid
};

struct SvgLabel {
  double size = 14;
  TextAnchor anchor = TextAnchor::kStart;
  std::string_view colour = "black";
  bool bold = false;
  double rotate_deg = 0;  // about the anchor point, clockwise as SVG turns
};

class SvgWriter {
 public:
  // A picture of width x height pixels on a white ground.
  SvgWriter(int width, int height);

  void Line(SvgPoint from, SvgPoint to, const SvgStroke& stroke);
  void Polyline(const std::vector<SvgPoint>& points, const SvgStroke& stroke);
  void Circle(SvgPoint centre, double radius, const SvgStroke& stroke, std::string_view fill);
  void Rect(SvgPoint corner, double width, double height, const SvgStroke& stroke,
            std::string_view fill);
  void Text(SvgPoint at, std::string_view text, const SvgLabel& label);

  int width() const { return width_; }
  int height() const { return height_; }
  // The finished document.
  std::string Finish() const;

 private:
  int width_;
  int height_;
  std::string body_;
};

}  // namespace vortelan
