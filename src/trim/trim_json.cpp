#include "trim/trim_json.hpp"

#include "check/model/design_names.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {

using Json = nlohmann::ordered_json;

Json TrimJson(const TrimReport& report) {
  const MeasurementSummary& m = report.measured;
  Json measurement;
  measurement["file"] = report.measurement.source;
  measurement["points"] = m.points;
  measurement["low_mhz"] = RoundedTo(m.low_mhz, 6);
  measurement["high_mhz"] = RoundedTo(m.high_mhz, 6);
  measurement["resonance_mhz"] = RoundedTo(*m.resonance_mhz, 6);
  measurement["r_ohm"] = m.swr_only ? Json(nullptr) : Json(RoundedTo(m.r_ohm, 3));
  measurement["swr_min"] = RoundedTo(m.swr_min, 3);
  measurement["swr_min_mhz"] = RoundedTo(m.swr_min_mhz, 6);
  measurement["bandwidth_mhz"] =
      m.band_low_mhz && m.band_high_mhz
          ? Json::array({RoundedTo(*m.band_low_mhz, 6), RoundedTo(*m.band_high_mhz, 6)})
          : Json(nullptr);

  Json json;
  json["design"] = DesignName(report.built.design);
  json["frequency_mhz"] = report.freq_mhz;
  json["measurement"] = measurement;
  json["model_resonance_mhz"] = RoundedTo(report.model_resonance_mhz, 6);
  json["surroundings_percent"] = RoundedTo(report.surroundings_percent, 3);
  Json cut = Json::array();
  for (const CutPart& part : report.cut_list) {
    cut.push_back({{"name", part.name},
                   {"built_m", RoundedTo(part.built_m, 4)},
                   {"new_m", RoundedTo(part.new_m, 4)},
                   {"change_m", RoundedTo(part.new_m - part.built_m, 4)}});
  }
  json["cut"] = cut;
  json["predicted_resonance_mhz"] = RoundedTo(report.predicted_resonance_mhz, 6);
  json["predicted_swr"] = RoundedTo(report.predicted_swr, 3);
  json["warnings"] = report.warnings;
  return json;
}

}  // namespace vortelan
