#pragma once
// Every sweep point of one or more checks as CSV, for a spreadsheet.

#include <string>
#include <vector>

#include "check/engine/sweep_analysis.hpp"

namespace vortelan {

struct CsvSweep {
  std::string design;
  std::vector<SweepPoint> points;
};

// A header "design,mhz,r_ohm,x_ohm,swr", then one line per point (LF ended, which spreadsheets
// and awk alike read); numbers in their shortest exact form, the very values of the JSON.
std::string FormatSweepCsv(const std::vector<CsvSweep>& sweeps);

}  // namespace vortelan
