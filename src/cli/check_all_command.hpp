#pragma once
// `vortelan check all FREQ`: the comparison table (or the JSON list), and the SVG and CSV
// files, from the eight checks.

#include <string>

#include "check/engine/check_all.hpp"
#include "check/engine/nec2c_runner.hpp"
#include "check/model/check_options.hpp"

namespace vortelan {

struct CheckAllRequest {
  Single freq = 0;
  CheckOptions options;  // the shape is each row's own
  bool json = false;
  std::string svg_path;  // empty: no picture
  std::string csv_path;  // empty: no CSV
  bool utf8 = true;      // the locale's characters: ohm and degree signs, or ASCII
};

struct CheckAllAnswer {
  std::string out;  // for standard output
  std::string err;  // for standard error, whole lines
  int status = 0;   // 1 when any row failed or a file could not be written
};

CheckAllAnswer RunCheckAllCommand(const CheckAllRequest& request, Nec2cRunner& runner,
                                  JobSlots& slots, const CheckAllProgress& progress);

}  // namespace vortelan
