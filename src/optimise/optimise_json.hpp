#pragma once
// The optimisation's report as one JSON object. Pure.

#include <nlohmann/json.hpp>

#include "optimise/run_optimise.hpp"

namespace vortelan {

nlohmann::ordered_json OptimiseJson(const OptimiseReport& report);

}  // namespace vortelan
