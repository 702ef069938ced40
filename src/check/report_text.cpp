#include "check/report_text.hpp"

#include <algorithm>
#include <cmath>

#include "check/design_names.hpp"
#include "check/plain_number.hpp"
#include "check/swr_plot.hpp"
#include "console/number_format.hpp"

namespace vortelan {

namespace {

constexpr std::size_t kLabelWidth = 20;

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string Mhz(double mhz) { return TrimmedDigits(mhz, 4) + " MHz"; }

class Writer {
 public:
  explicit Writer(bool utf8) : utf8_(utf8) {}

  void Line(const std::string& text = "") { text_ += text + "\n"; }
  void Row(const std::string& label, const std::string& value) {
    Line("  " + Padded(label, kLabelWidth) + value);
  }
  std::string Ohm() const { return utf8_ ? " Ω" : " ohm"; }
  std::string Impedance(const SweepPoint& point) const {
    return "R " + FixedDigits(point.r_ohm, 1) + Ohm() + ", X " + FixedDigits(point.x_ohm, 1) + Ohm() +
           ", SWR " + FixedDigits(point.swr, 2);
  }
  void Lengths(const std::vector<ShownLength>& lengths) {
    for (const ShownLength& length : lengths) {
      Row(std::string(length.name),
          Padded(FeetInchesText(length), 28) + FixedDigits(length.feet * kMetresPerFoot, 3) + " m");
    }
  }
  bool utf8() const { return utf8_; }
  std::string& text() { return text_; }

 private:
  bool utf8_;
  std::string text_;
};

std::string OptionsLine(const CheckReport& report, bool utf8) {
  const CheckOptions& options = report.request.options;
  std::string wire = options.wire_name.empty() ? "" : options.wire_name + " ";
  std::string line = wire + "copper wire of " + TrimmedDigits(options.wire_mm, 3) + " mm, ";
  line += report.request.design == Design::kVee ? "apex " : "feed point ";
  line += TrimmedDigits(report.height_m, 3) + " m (" +
          TrimmedDigits(report.height_m / kMetresPerFoot, 2) + " ft) ";
  line += options.ground == Ground::kFree ? "in " : "over ";
  return line + GroundDescription(options.ground, utf8);
}

std::string DesignLine(const CheckReport& report) {
  const CheckOptions& options = report.request.options;
  switch (report.request.design) {
    case Design::kYagi:
    case Design::kDelta:
      return "elements " + FixedDigits(report.lengths.spacing_ft * kMetresPerFoot, 3) +
             " m apart";
    case Design::kVertical:
      return std::to_string(options.radials) + " radials, flat at the feed point";
    case Design::kLoop:
      return options.shape == LoopShape::kSquare ? "a square, in a vertical plane"
                                                 : "a triangle, apex up, in a vertical plane";
    case Design::kVee:
      return "the leg ends on the ground, not joined to it";
    default:
      return "";
  }
}

}  // namespace

std::string ReportText(const CheckReport& report, bool utf8) {
  Writer out(utf8);
  const double f = report.freq_mhz;
  out.Line("VORTELAN check: " + std::string(DesignTitle(report.request.design)) + " at" +
           PlainForm(report.request.freq) + "MHz, simulated by nec2c");
  out.Line(OptionsLine(report, utf8));
  std::string design_line = DesignLine(report);
  out.Line((design_line.empty() ? "" : design_line + "; ") + "a " +
           TrimmedDigits(report.request.options.z0_ohm, 3) + out.Ohm() + " line");
  out.Line();
  out.Line("As the screen computes it:");
  out.Lengths(report.lengths.shown);
  out.Line();
  if (report.resonance_mhz) {
    const double offset = *report.offset_percent;
    std::string sign = offset >= 0 ? "+" : "";
    out.Row("Resonance", Mhz(*report.resonance_mhz) + ", " + sign + FixedDigits(offset, 2) + " % (" +
                             (offset >= 0 ? "the wire is too short" : "the wire is too long") + ")");
  } else {
    out.Row("Resonance", "none between " + Mhz(report.sweep.front().mhz) + " and " +
                             Mhz(report.sweep.back().mhz));
  }
  out.Row("At " + Mhz(f), out.Impedance(report.at_freq));
  if (report.at_resonance) out.Row("At resonance", out.Impedance(*report.at_resonance));
  if (report.bandwidth) {
    out.Row("SWR 2:1", Mhz(report.bandwidth->low_mhz) + " to " + Mhz(report.bandwidth->high_mhz) +
                           " (" + TrimmedDigits((report.bandwidth->high_mhz - report.bandwidth->low_mhz) * 1000, 0) +
                           " kHz)");
  } else {
    const double lowest =
        std::min_element(report.sweep.begin(), report.sweep.end(),
                         [](const SweepPoint& a, const SweepPoint& b) { return a.swr < b.swr; })
            ->swr;
    out.Row("SWR 2:1", lowest > 2 ? "nowhere in the sweep (at best " + FixedDigits(lowest, 2) + ")"
                                  : "wider than the sweep");
  }
  if (report.beam) {
    out.Row("Forward gain", FixedDigits(report.beam->gain_dbi, 2) + " dBi at " +
                                TrimmedDigits(report.beam->elevation_deg, 1) +
                                (utf8 ? "°" : " degrees") + " elevation");
    out.Row("Front to back", FixedDigits(report.beam->front_to_back_db, 1) + " dB");
  }
  out.Line();
  if (report.trim) {
    out.Line("Trimmed to resonate at " + Mhz(f) + ": every length " + (utf8 ? "× " : "x ") +
             FixedDigits(report.trim->factor, 4) + ":");
    out.Lengths(report.trim->lengths);
    out.Row("At " + Mhz(f), out.Impedance(report.trim->at_freq));
    out.Row("Resonance", Mhz(report.trim->resonance_mhz));
  } else {
    out.Line("No trim: no resonance in the sweep.");
  }
  out.Line();
  out.Line("SWR on the " + TrimmedDigits(report.request.options.z0_ohm, 3) + out.Ohm() +
           " line from " + Mhz(report.sweep.front().mhz) + " to " + Mhz(report.sweep.back().mhz) + ":");
  for (const std::string& line : SwrPlot(report.sweep, f, report.resonance_mhz, utf8))
    out.Line(line);
  return out.text();
}

}  // namespace vortelan
