#pragma once
// The table of `check all`: one row per design, the columns a ham compares.

#include <optional>
#include <string>
#include <vector>

namespace vortelan {

// How far the SWR stays at or under 2 around the resonance.
struct Bandwidth {
  enum class Kind {
    kInside,  // both edges inside the sweep: `khz` is the width
    kNone,    // the SWR never comes down to 2
    kBeyond,  // the 2:1 range runs past an end of the sweep: `khz` is at least the width
  };
  Kind kind = Kind::kNone;
  double khz = 0;
};

struct CompareRow {
  std::string design = {};
  std::string failure = {};  // not empty: the check failed, and this says why
  std::string note = {};     // not empty: the row differs from the options given, and how
  double span_m = 0;         // the largest horizontal extent
  double top_m = 0;          // the highest point above ground
  std::optional<double> offset_percent = {};
  double swr = 0;
  std::optional<double> trimmed_swr = {};
  Bandwidth bandwidth = {};
  std::optional<double> gain_dbi = {};
  std::optional<double> elevation_deg = {};
  std::optional<double> front_to_back_db = {};
};

// The table as printed: a header line, then one line per row, columns aligned, within 80
// columns; a failed row shows its message in place of the numbers, wrapped; a row with a
// note is marked "*" and its note follows the table.
std::string FormatCompareTable(const std::vector<CompareRow>& rows);

}  // namespace vortelan
