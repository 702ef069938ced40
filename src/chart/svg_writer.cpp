#include "chart/svg_writer.hpp"

#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

// Pixel coordinates to a tenth of a pixel: finer than any screen, and files stay small.
std::string Px(double v) { return FixedDigits(v, 1); }

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string StrokeAttributes(const SvgStroke& stroke) {
  std::string out =
      " stroke=\"" + Escaped(stroke.colour) + "\" stroke-width=\"" + Px(stroke.width) + "\"";
  if (!stroke.dash.empty()) out += " stroke-dasharray=\"" + Escaped(stroke.dash) + "\"";
  return out;
}

}  // namespace

SvgWriter::SvgWriter(int width, int height) : width_(width), height_(height) {
  Rect({0, 0}, width, height, {.colour = "none", .width = 0}, "white");
}

void SvgWriter::Line(SvgPoint from, SvgPoint to, const SvgStroke& stroke) {
  body_ += "<line x1=\"" + Px(from.x) + "\" y1=\"" + Px(from.y) + "\" x2=\"" + Px(to.x) +
           "\" y2=\"" + Px(to.y) + "\"" + StrokeAttributes(stroke) + "/>\n";
}

void SvgWriter::Polyline(const std::vector<SvgPoint>& points, const SvgStroke& stroke) {
  if (points.empty()) return;
  body_ += "<polyline fill=\"none\" stroke-linejoin=\"round\"" + StrokeAttributes(stroke);
  body_ += " points=\"";
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) body_ += ' ';
    body_ += Px(points[i].x) + "," + Px(points[i].y);
  }
  body_ += "\"/>\n";
}

void SvgWriter::Circle(SvgPoint centre, double radius, const SvgStroke& stroke,
                       std::string_view fill) {
  body_ += "<circle cx=\"" + Px(centre.x) + "\" cy=\"" + Px(centre.y) + "\" r=\"" + Px(radius) +
           "\" fill=\"" + Escaped(fill) + "\"" + StrokeAttributes(stroke) + "/>\n";
}

void SvgWriter::Rect(SvgPoint corner, double width, double height, const SvgStroke& stroke,
                     std::string_view fill) {
  body_ += "<rect x=\"" + Px(corner.x) + "\" y=\"" + Px(corner.y) + "\" width=\"" + Px(width) +
           "\" height=\"" + Px(height) + "\" fill=\"" + Escaped(fill) + "\"" +
           StrokeAttributes(stroke) + "/>\n";
}

void SvgWriter::Text(SvgPoint at, std::string_view text, const SvgLabel& label) {
  static constexpr std::string_view kAnchors[] = {"start", "middle", "end"};
  body_ += "<text x=\"" + Px(at.x) + "\" y=\"" + Px(at.y) + "\" font-size=\"" + Px(label.size) +
           "\" text-anchor=\"" + std::string(kAnchors[static_cast<int>(label.anchor)]) +
           "\" fill=\"" + Escaped(label.colour) + "\"";
  if (label.bold) body_ += " font-weight=\"bold\"";
  if (label.rotate_deg != 0) {
    body_ +=
        " transform=\"rotate(" + Px(label.rotate_deg) + " " + Px(at.x) + " " + Px(at.y) + ")\"";
  }
  body_ += '>';
  body_ += Escaped(text);
  body_ += "</text>\n";
}

std::string SvgWriter::Finish() const {
  std::string w = std::to_string(width_);
  std::string h = std::to_string(height_);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
         "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n" + body_ + "</svg>\n";
}

}  // namespace vortelan
