#include "check/report/sweep_csv.hpp"

#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string FormatSweepCsv(const std::vector<CsvSweep>& sweeps) {
  std::string out = "design,mhz,r_ohm,x_ohm,swr\n";
  for (const CsvSweep& sweep : sweeps) {
    std::string design = Field(sweep.design);
    for (const SweepRow& p : sweep.points) {
      out += design + "," + ShortestDigits(p.mhz) + "," + ShortestDigits(p.r_ohm) + "," +
             ShortestDigits(p.x_ohm) + "," + ShortestDigits(p.swr) + "\n";
    }
  }
  return out;
}

}  // namespace vortelan
