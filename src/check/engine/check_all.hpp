#pragma once
// `check all`: every design checked at one frequency with the same options, in parallel.

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "check/engine/check_report.hpp"
#include "check/engine/nec2c_runner.hpp"
#include "check/model/check_options.hpp"

namespace vortelan {

// One row of the comparison: a design, and for the loop its shape.
struct DesignRow {
  std::string_view name;  // "dipole", ..., "loop square", "loop triangle", ...
  Design design = Design::kDipole;
  LoopShape shape = LoopShape::kSquare;
};

// The eight rows in the menu's order, the loop as a square and as a triangle.
std::span<const DesignRow> AllDesignRows();

// The rows ended so far, in the rows' order; called from the checks' threads one at a time.
using CheckAllProgress = std::function<void(const std::vector<bool>& done)>;

// Every row's check, `at_once` of them at a time on threads of their own (the
// descriptors may not allow all); their nec2c runs share `slots`. The outcomes come back
// in the rows' order whatever the order they end in.
std::vector<Result<CheckReport>> RunAllChecks(Single freq, const CheckOptions& options,
                                              Nec2cRunner& runner, JobSlots& slots, int at_once,
                                              const CheckAllProgress& progress);

// "3 of 8 done: dipole yagi vee", for the progress line.
std::string ProgressText(const std::vector<bool>& done);

}  // namespace vortelan
