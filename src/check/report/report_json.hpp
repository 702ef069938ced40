#pragma once
// A check's report as one JSON object (`vortelan check --json`).

#include <nlohmann/json.hpp>

#include "check/engine/check_report.hpp"
#include "check/report/sweep_csv.hpp"

namespace vortelan {

nlohmann::ordered_json ReportJson(const CheckReport& report);

// A sweep point's figures on a line of z0, to the digits that the JSON gives them.
SweepRow RoundedSweepRow(const rf::ImpedancePoint& point, double z0_ohm);

}  // namespace vortelan
