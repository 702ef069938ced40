#pragma once
// A check's report as one JSON object (`vortelan check --json`).

#include <nlohmann/json.hpp>

#include "check/check_report.hpp"

namespace vortelan {

nlohmann::ordered_json ReportJson(const CheckReport& report);

}  // namespace vortelan
