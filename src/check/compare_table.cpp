#include "check/compare_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "check/plain_number.hpp"

namespace vortelan {
namespace {

constexpr std::array<std::string_view, 10> kHeadings = {
    "design",  "span m",  "top m",    "offset %", "SWR",
    "trimmed", "2:1 kHz", "gain dBi", "elev deg", "F/B dB"};
constexpr std::string_view kMissing = "-";

std::string Signed(double v, int decimals) {
  std::string digits = FixedDigits(v, decimals);
  return digits.front() == '-' || digits.find_first_not_of("0.") == std::string::npos
             ? digits
             : "+" + digits;
}

std::string Optional(const std::optional<double>& v, int decimals) {
  return v ? FixedDigits(*v, decimals) : std::string(kMissing);
}

std::string BandwidthCell(const Bandwidth& b) {
  switch (b.kind) {
    case Bandwidth::Kind::kInside:
      return FixedDigits(b.khz, 0);
    case Bandwidth::Kind::kBeyond:
      return std::string(">").append(FixedDigits(b.khz, 0));
    case Bandwidth::Kind::kNone:
      break;
  }
  return "none";
}

std::array<std::string, kHeadings.size()> Cells(const CompareRow& row) {
  return {row.design,
          FixedDigits(row.span_m, 2),
          FixedDigits(row.top_m, 2),
          row.offset_percent ? Signed(*row.offset_percent, 2) : std::string(kMissing),
          FixedDigits(row.swr, 2),
          Optional(row.trimmed_swr, 2),
          BandwidthCell(row.bandwidth),
          Optional(row.gain_dbi, 2),
          Optional(row.elevation_deg, 0),
          Optional(row.front_to_back_db, 1)};
}

}  // namespace

std::string FormatCompareTable(const std::vector<CompareRow>& rows) {
  std::vector<std::array<std::string, kHeadings.size()>> lines;
  lines.emplace_back();
  std::copy(kHeadings.begin(), kHeadings.end(), lines.back().begin());
  for (const CompareRow& row : rows) lines.push_back(Cells(row));

  std::array<size_t, kHeadings.size()> width{};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && !rows[i - 1].failure.empty()) {
      width[0] = std::max(width[0], lines[i][0].size());
      continue;
    }
    for (size_t c = 0; c < width.size(); ++c) width[c] = std::max(width[c], lines[i][c].size());
  }

  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& cells = lines[i];
    std::string line = cells[0] + std::string(width[0] - cells[0].size(), ' ');
    if (i > 0 && !rows[i - 1].failure.empty()) {
      line += "  failed: " + rows[i - 1].failure;
    } else {
      for (size_t c = 1; c < cells.size(); ++c) {
        line += std::string(width[c] - cells[c].size() + 2, ' ') + cells[c];
      }
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace vortelan
