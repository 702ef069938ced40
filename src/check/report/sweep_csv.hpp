#pragma once
// Every sweep point of one or more checks as CSV, for a spreadsheet.

#include <string>
#include <vector>

namespace vortelan {

// A sweep point's figures to the digits that the JSON gives them (the SWR rounded from
// the exact one), so that the CSV carries the very same numbers.
struct SweepRow {
  double mhz = 0;
  double r_ohm = 0;
  double x_ohm = 0;
  double swr = 0;
};

struct CsvSweep {
  std::string design;
  std::vector<SweepRow> points;
};

// A header "design,mhz,r_ohm,x_ohm,swr", then one line per point (LF ended, which spreadsheets
// and awk alike read); numbers in their shortest exact form, the very values of the JSON.
std::string FormatSweepCsv(const std::vector<CsvSweep>& sweeps);

}  // namespace vortelan
