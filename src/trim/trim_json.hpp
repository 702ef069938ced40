#pragma once
// The trim's report as one JSON object. Pure.

#include <nlohmann/json.hpp>

#include "trim/run_trim.hpp"

namespace vortelan {

nlohmann::ordered_json TrimJson(const TrimReport& report);

}  // namespace vortelan
