// The CSV reader: a header naming the columns, then one row a frequency.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "measure/line_source.hpp"
#include "measure/measurement_read.hpp"
#include "measure/measurement_rules.hpp"
#include "measure/text_fields.hpp"
#include "numeric/ascii_case.hpp"

namespace vortelan {

namespace {

// The fields of one CSV line; a quoted field may hold commas and doubled quotes.
// False for a quote left open.
bool SplitCsv(std::string_view line, std::vector<std::string>& fields) {
  fields.assign(1, "");
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& field : fields) field = std::string(TrimBlanks(field));
  return !quoted;
}

struct FrequencyColumn {
  std::string_view name;
  double to_mhz;
};
constexpr FrequencyColumn kFrequencyColumns[] = {
    {"mhz", 1}, {"khz", 1e-3}, {"hz", 1e-6}, {"freq_hz", 1e-6}};

class CsvReader {
 public:
  CsvReader(std::string_view name, LineSource& lines, const std::vector<std::string>& designs)
      : name_(name), lines_(lines) {
    for (const std::string& design : designs) designs_.insert(AsciiLower(design));
    measurement_.source = std::string(name);
  }

  Result<Measurement> Read() {
    Scan();
    if (!error_.empty()) return Failure{error_};
    return std::move(measurement_);
  }

 private:
  void Scan() {
    std::string line;
    while (lines_.Next(line)) {
      if (TrimBlanks(line).empty()) continue;
      if (!(header_seen_ ? TakeRow(line) : TakeHeader(line))) return;
    }
    if (!lines_.error().empty()) {
      Fail(lines_.number(), lines_.error());
    } else if (lines_.bytes() == 0) {
      error_ = name_ + ": is empty (0 bytes)";
    } else if (!header_seen_) {
      error_ = name_ + ": holds only blank lines";
    } else if (measurement_.points.empty() && !designs_seen_.empty()) {
      std::string seen;
      for (const std::string& design : designs_seen_) seen += (seen.empty() ? "" : ", ") + design;
      error_ = name_ + ": holds no rows of the " + *designs_.begin() + " (only " + seen + ")";
    } else if (std::string error = CheckPointCount(measurement_); !error.empty()) {
      error_ = name_ + ": " + error;
    }
  }

  bool TakeHeader(std::string_view line) {
    header_seen_ = true;
    if (!SplitCsv(line, fields_)) return Fail(lines_.number(), "a quote left open");
    columns_ = fields_.size();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      const std::string column = AsciiLower(fields_[i]);
      for (const FrequencyColumn& frequency : kFrequencyColumns) {
        if (column == frequency.name && !frequency_column_) {
          frequency_column_ = i;
          to_mhz_ = frequency.to_mhz;
        }
      }
      if (column == "r_ohm") r_column_ = i;
      if (column == "x_ohm") x_column_ = i;
      if (column == "swr") swr_column_ = i;
      if (column == "design") design_column_ = i;
    }
    if (!frequency_column_) {
      return Fail(lines_.number(),
                  "the header names no frequency column (mhz, khz, hz or freq_hz): not a "
                  "Touchstone file nor a CSV measurement");
    }
    if (r_column_.has_value() != x_column_.has_value())
      return Fail(lines_.number(), "the header names one of r_ohm and x_ohm without the other");
    if (!r_column_ && !swr_column_)
      return Fail(lines_.number(), "the header names neither r_ohm,x_ohm nor swr");
    measurement_.has_impedance = r_column_.has_value();
    return true;
  }

  bool TakeRow(std::string_view line) {
    const int number = lines_.number();
    if (!SplitCsv(line, fields_)) return Fail(number, "a quote left open");
    if (fields_.size() != columns_) {
      return Fail(number, std::to_string(fields_.size()) + " fields where the header names " +
                              std::to_string(columns_));
    }
    if (design_column_ && !designs_.empty()) {
      if (!designs_.contains(AsciiLower(fields_[*design_column_]))) {
        designs_seen_.insert(fields_[*design_column_]);
        return true;
      }
    }
    MeasuredPoint point;
    double mhz = 0;
    if (!Value(*frequency_column_, number, mhz)) return false;
    point.mhz = mhz * to_mhz_;
    if (r_column_) {
      double r = 0, x = 0;
      if (!Value(*r_column_, number, r) || !Value(*x_column_, number, x)) return false;
      point.z_ohm = {r, x};
    } else {
      if (!Value(*swr_column_, number, point.swr)) return false;
      if (!(point.swr >= 1))
        return Fail(number, "an SWR of " + fields_[*swr_column_] + ", below 1");
    }
    std::string error = AddMeasuredPoint(measurement_, point);
    return error.empty() || Fail(number, error);
  }

  bool Value(std::size_t column, int number, double& value) {
    const std::string fault =
        FieldNumberFault(ReadFieldNumber(fields_[column], value), fields_[column]);
    return fault.empty() || Fail(number, fault);
  }

  bool Fail(int number, const std::string& what) {
    error_ = name_ + ":" + std::to_string(number) + ": " + what;
    return false;
  }

  std::string name_;
  LineSource& lines_;
  std::set<std::string> designs_;
  Measurement measurement_;
  std::string error_;
  bool header_seen_ = false;
  std::vector<std::string> fields_;
  std::size_t columns_ = 0;
  std::optional<std::size_t> frequency_column_, r_column_, x_column_, swr_column_, design_column_;
  double to_mhz_ = 1;
  std::set<std::string> designs_seen_;
};

}  // namespace

Result<Measurement> ReadCsvLines(LineSource& lines, std::string_view name,
                                 const std::vector<std::string>& designs) {
  return CsvReader(name, lines, designs).Read();
}

Result<Measurement> ReadMeasurementCsv(std::istream& in, std::string_view name,
                                       const std::vector<std::string>& designs) {
  LineSource lines(in);
  return ReadCsvLines(lines, name, designs);
}

Result<Measurement> ReadMeasurementFile(std::istream& in, std::string_view name,
                                        const std::vector<std::string>& designs) {
  LineSource lines(in);
  std::string line;
  while (lines.Next(line)) {
    const std::string_view first = TrimBlanks(line);
    if (first.empty()) continue;
    const char c = first.front();
    lines.PutBack(line);
    if (c == '!' || c == '#' || c == '[') return ReadTouchstoneLines(lines, name);
    return ReadCsvLines(lines, name, designs);
  }
  // Nothing but blank lines, an empty file or a fault: the Touchstone reader says which.
  return ReadTouchstoneLines(lines, name);
}

}  // namespace vortelan
