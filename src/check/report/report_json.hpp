#pragma once
// A check's report as one JSON object (`vortelan check --json`).

#include <nlohmann/json.hpp>

#include "check/engine/check_report.hpp"

namespace vortelan {

nlohmann::ordered_json ReportJson(const CheckReport& report);

// A sweep point to the digits that the JSON gives it, so that other outputs (the CSV) carry
// the very same numbers.
SweepPoint RoundedSweepPoint(const SweepPoint& point);

}  // namespace vortelan
