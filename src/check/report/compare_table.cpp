#include "check/report/compare_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart/text_wrap.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {
namespace {

// Two heading lines over each column, and the column's least width: room to breathe without
// a wide gap, so that the table stays within 80 columns.
struct Column {
  std::string_view top;
  std::string_view bottom;
  size_t width;
};
constexpr std::array<Column, 10> kColumns = {{{"design", "", 0},
                                              {"span", "m", 6},
                                              {"top", "m", 6},
                                              {"offset", "%", 7},
                                              {"SWR", "designed", 9},
                                              {"SWR", "trimmed", 8},
                                              {"2:1", "kHz", 6},
                                              {"gain", "dBi", 6},
                                              {"elev", "deg", 5},
                                              {"F/B", "dB", 5}}};
constexpr std::string_view kMissing = "-";
constexpr std::size_t kWidth = 79;  // a line that fills an 80-column terminal would wrap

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

std::array<std::string, kColumns.size()> Cells(const CompareRow& row) {
  return {row.note.empty() ? row.design : row.design + "*",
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
  std::vector<std::array<std::string, kColumns.size()>> lines(2);
  for (size_t c = 0; c < kColumns.size(); ++c) {
    lines[0][c] = kColumns[c].top;
    lines[1][c] = kColumns[c].bottom;
  }
  for (const CompareRow& row : rows) lines.push_back(Cells(row));
  auto failed = [&](size_t line) { return line >= 2 && !rows[line - 2].failure.empty(); };

  std::array<size_t, kColumns.size()> width{};
  for (size_t c = 0; c < width.size(); ++c) width[c] = kColumns[c].width;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t c = 0; c < width.size() && (c == 0 || !failed(i)); ++c) {
      width[c] = std::max(width[c], lines[i][c].size());
    }
  }

  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& cells = lines[i];
    std::string line = cells[0] + std::string(width[0] - cells[0].size(), ' ');
    if (failed(i)) {
      // Within 80 columns, the message's further lines under its first word.
      line += "  ";
      const std::string indent(line.size(), ' ');
      const std::string wrapped = Wrapped("failed: " + rows[i - 2].failure, kWidth - indent.size());
      for (std::size_t start = 0; start < wrapped.size();) {
        const std::size_t end = wrapped.find('\n', start);
        if (start > 0) line += "\n" + indent;
        line += wrapped.substr(start, end - start);
        start = end + 1;
      }
    } else {
      for (size_t c = 1; c < cells.size(); ++c) {
        line += std::string(width[c] - cells[c].size() + 1, ' ') + cells[c];
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  for (const CompareRow& row : rows) {
    if (!row.note.empty() && row.failure.empty())
      out += Wrapped("* " + row.design + ": " + row.note, kWidth, "  ");
  }
  return out;
}

}  // namespace vortelan
