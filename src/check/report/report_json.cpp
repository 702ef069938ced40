#include "check/report/report_json.hpp"

#include "check/model/design_names.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {

namespace {

using Json = nlohmann::ordered_json;

template <typename T>
Json OrNull(const std::optional<T>& value, int decimals) {
  return value ? Json(RoundedTo(*value, decimals)) : Json(nullptr);
}

Json LengthsJson(const std::vector<ShownLength>& lengths) {
  Json list = Json::array();
  for (const ShownLength& length : lengths) {
    list.push_back({{"name", length.name},
                    {"feet", RoundedTo(length.feet, 4)},
                    {"metres", RoundedTo(length.feet * kMetresPerFoot, 4)}});
  }
  return list;
}

}  // namespace

SweepPoint RoundedSweepPoint(const SweepPoint& point) {
  return {RoundedTo(point.mhz, 6), RoundedTo(point.r_ohm, 3), RoundedTo(point.x_ohm, 3),
          RoundedTo(point.swr, 3)};
}

Json ReportJson(const CheckReport& report) {
  const CheckOptions& options = report.request.options;
  const Design design = report.request.design;
  Json json;
  json["design"] = DesignName(design);
  json["frequency_mhz"] = report.freq_mhz;
  json["ground"] = GroundName(options.ground);
  json["height_m"] = RoundedTo(report.height_m, 4);
  // Heights over a ground only; the vertical's and the vee's height is no centre.
  const bool over_ground = options.ground != Ground::kFree;
  json["feed_height_m"] = over_ground ? Json(RoundedTo(report.feed_height_m, 4)) : Json(nullptr);
  json["centre_height_m"] = over_ground && design != Design::kVertical && design != Design::kVee
                                ? Json(RoundedTo(report.height_m, 4))
                                : Json(nullptr);
  json["wire_mm"] = RoundedTo(options.wire_mm, 4);
  json["z0_ohm"] = options.z0_ohm;
  if (design == Design::kYagi || design == Design::kDelta)
    json["spacing_m"] = RoundedTo(report.lengths.spacing_ft * kMetresPerFoot, 4);
  if (design == Design::kVertical) json["radials"] = options.radials;
  if (design == Design::kLoop)
    json["shape"] = options.shape == LoopShape::kSquare ? "square" : "triangle";
  json["resonance_mhz"] = OrNull(report.resonance_mhz, 6);
  json["offset_percent"] = OrNull(report.offset_percent, 3);
  json["r_ohm"] = RoundedTo(report.at_freq.r_ohm, 3);
  json["x_ohm"] = RoundedTo(report.at_freq.x_ohm, 3);
  json["swr"] = RoundedTo(report.at_freq.swr, 3);
  json["resonance_r_ohm"] =
      report.at_resonance ? Json(RoundedTo(report.at_resonance->r_ohm, 3)) : Json(nullptr);
  json["resonance_swr"] =
      report.at_resonance ? Json(RoundedTo(report.at_resonance->swr, 3)) : Json(nullptr);
  json["bandwidth_mhz"] = report.bandwidth ? Json::array({RoundedTo(report.bandwidth->low_mhz, 6),
                                                          RoundedTo(report.bandwidth->high_mhz, 6)})
                                           : Json(nullptr);
  std::optional<BeamFigures> beam = report.beam;
  json["gain_dbi"] = beam ? Json(RoundedTo(beam->gain_dbi, 2)) : Json(nullptr);
  json["elevation_deg"] = beam ? Json(RoundedTo(beam->elevation_deg, 1)) : Json(nullptr);
  // check all measures every design's gain; front to back belongs to the beams alone.
  json["front_to_back_db"] =
      beam && IsBeam(design) ? Json(RoundedTo(beam->front_to_back_db, 2)) : Json(nullptr);
  json["designed"] = LengthsJson(report.lengths.shown);
  if (report.trim) {
    json["trim_factor"] = RoundedTo(report.trim->factor, 6);
    json["trimmed"] = LengthsJson(report.trim->lengths);
    json["trimmed_resonance_mhz"] = RoundedTo(report.trim->resonance_mhz, 6);
    json["trimmed_swr"] = RoundedTo(report.trim->at_freq.swr, 3);
  } else {
    json["trim_factor"] = nullptr;
    json["trimmed"] = nullptr;
    json["trimmed_resonance_mhz"] = nullptr;
    json["trimmed_swr"] = nullptr;
  }
  if (!report.note.empty()) json["note"] = report.note;
  json["no_trim"] = report.no_trim.empty() ? Json(nullptr) : Json(report.no_trim);
  Json sweep = Json::array();
  for (const SweepPoint& exact : report.sweep) {
    SweepPoint point = RoundedSweepPoint(exact);
    sweep.push_back(
        {{"mhz", point.mhz}, {"r_ohm", point.r_ohm}, {"x_ohm", point.x_ohm}, {"swr", point.swr}});
  }
  json["sweep"] = sweep;
  return json;
}

}  // namespace vortelan
