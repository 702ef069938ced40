// The Touchstone one-port reader: version 1 (an option line, then "frequency pair"
// lines) and version 2 ([Version], keywords, [Network Data] ... [End]).

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "measure/line_source.hpp"
#include "measure/measurement_read.hpp"
#include "measure/measurement_rules.hpp"
#include "measure/text_fields.hpp"
#include "numeric/ascii_case.hpp"
#include "rf/impedance.hpp"

namespace vortelan {

namespace {

enum class PairFormat { kMa, kDb, kRi };

// Reads one file; each method returns false once `error_` is set.
class TouchstoneReader {
 public:
  TouchstoneReader(std::string_view name, LineSource& lines) : name_(name), lines_(lines) {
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
    while (lines_.Next(line))
      if (!TakeLine(line)) return;
    if (!lines_.error().empty()) {
      FailAt(lines_.number(), lines_.error());
    } else if (lines_.bytes() == 0) {
      FailFile("is empty (0 bytes)");
    } else if (!option_seen_) {
      FailFile("holds no option line (# <unit> S <format> R <ohms>): not a Touchstone file");
    } else if (version_ == 2 && !ended_) {
      FailFile("ends without [End]");
    } else if (values_ != 0) {
      FailFile("ends inside a data point");
    } else if (version_ == 2 && measurement_.points.size() != frequencies_) {
      FailFile("[Number of Frequencies] is " + std::to_string(frequencies_) +
               " but [Network Data] holds " + std::to_string(measurement_.points.size()));
    } else if (std::string error = CheckPointCount(measurement_); !error.empty()) {
      FailFile(error);
    }
  }

  bool TakeLine(std::string_view line) {
    number_ = lines_.number();
    const std::size_t bang = line.find('!');
    if (bang != std::string_view::npos) line = line.substr(0, bang);
    line = TrimBlanks(line);
    if (line.empty()) return true;
    if (ended_) return Fail("text after [End]");
    if (want_reference_) return TakeReference(line);
    if (line.front() == '[') return TakeKeyword(line);
    if (in_information_) return true;
    if (line.front() == '#') return TakeOptionLine(line.substr(1));
    if (!option_seen_) {
      return Fail(
          "the first line that is not a comment is neither an option line (#) nor "
          "[Version]: not a Touchstone file");
    }
    if (version_ == 2 && !in_data_) return Fail("data before [Network Data]");
    return TakeData(line);
  }

  bool TakeOptionLine(std::string_view rest) {
    if (option_seen_) return true;  // only the first option line counts
    if (version_ == 2 && keyword_seen_after_version_)
      return Fail("the option line must follow [Version]");
    option_seen_ = true;
    const std::vector<std::string_view> words = Words(rest);
    // Each field once: of two units, formats or references the file means one, and
    // taking the last would read the whole file a thousand times off.
    bool unit = false, parameter = false, format = false, reference = false;
    auto once = [&](bool& seen, std::string_view what) {
      if (seen) return Fail("malformed option line: more than one " + std::string(what));
      seen = true;
      return true;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string word = AsciiLower(words[i]);
      const bool is_unit = word == "hz" || word == "khz" || word == "mhz" || word == "ghz";
      const bool is_format = word == "ma" || word == "db" || word == "ri";
      if (is_unit && !once(unit, "frequency unit")) return false;
      if (is_format && !once(format, "format")) return false;
      if (word == "s" && !once(parameter, "parameter")) return false;
      if (word == "r" && !once(reference, "reference impedance (R)")) return false;
      if (word == "hz") {
        to_mhz_ = 1e-6;
      } else if (word == "khz") {
        to_mhz_ = 1e-3;
      } else if (word == "mhz") {
        to_mhz_ = 1;
      } else if (word == "ghz") {
        to_mhz_ = 1e3;
      } else if (word == "s") {
      } else if (word == "y" || word == "z" || word == "h" || word == "g") {
        return Fail("holds " + AsciiUpper(word) +
                    " parameters: only S parameters (the S11 of one port) are read");
      } else if (word == "ma") {
        format_ = PairFormat::kMa;
      } else if (word == "db") {
        format_ = PairFormat::kDb;
      } else if (word == "ri") {
        format_ = PairFormat::kRi;
      } else if (word == "r") {
        if (i + 1 == words.size()) return Fail("malformed option line: R without its ohms");
        if (!ReadReference(words[++i])) return false;
        if (i + 1 < words.size() && Number(words[i + 1])) {
          return Fail(
              "malformed option line: more than one reference impedance (a file of "
              "more than one port)");
        }
      } else {
        return Fail("malformed option line: '" + std::string(words[i]) +
                    "' is not a frequency unit, a parameter, a format or R");
      }
    }
    return true;
  }

  bool ReadReference(std::string_view text) {
    double ohms = 0;
    switch (ReadFieldNumber(text, ohms)) {
      case FieldNumber::kOk:
        break;
      case FieldNumber::kNotNumber:
        return Fail("the reference impedance '" + std::string(text) + "' is not a number");
      case FieldNumber::kNotFinite:
        return Fail("the reference impedance '" + std::string(text) + "' is not finite");
    }
    if (!(ohms > 0)) {
      return Fail("a reference impedance of " + std::string(text) + " ohms: it must be above 0");
    }
    reference_ohm_ = ohms;
    return true;
  }

  bool TakeReference(std::string_view line) {
    want_reference_ = false;
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 1)
      return Fail("[Reference] holds " + std::to_string(words.size()) +
                  " values where one port has 1");
    return ReadReference(words[0]);
  }

  bool TakeKeyword(std::string_view line) {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return Fail("a keyword without its ]");
    const std::string_view name = line.substr(1, close - 1);
    const std::string keyword = AsciiLower(name);
    const std::string_view argument = TrimBlanks(line.substr(close + 1));
    if (keyword == "version") return TakeVersion(argument);
    if (version_ != 2)
      return Fail("the keyword [" + std::string(name) + "] in a file without [Version] 2.0");
    if (in_information_) {
      if (keyword == "end information") in_information_ = false;
      return true;
    }
    if (!option_seen_) return Fail("[Version] must be followed by the option line (#)");
    keyword_seen_after_version_ = true;
    if (in_data_ && keyword != "end") return Fail("[" + keyword + "] inside [Network Data]");
    if (keyword == "number of ports") return TakePortCount(argument);
    if (!ports_seen_)
      return Fail("[Number of Ports] must be the first keyword after the option line");
    if (keyword == "two-port data order" || keyword == "number of noise frequencies" ||
        keyword == "noise data") {
      return Fail("[" + std::string(name) +
                  "] belongs to a two-port file: only one port (S11) is read");
    }
    return TakeSectionKeyword(keyword, name, argument);
  }

  bool TakeVersion(std::string_view argument) {
    if (option_seen_ || version_ == 2) return Fail("[Version] must be the first line");
    if (argument != "2.0" && argument != "2.1")
      return Fail("[Version] " + std::string(argument) + ": versions 1, 2.0 and 2.1 are read");
    version_ = 2;
    return true;
  }

  bool TakePortCount(std::string_view argument) {
    double ports = 0;
    if (ReadFieldNumber(argument, ports) != FieldNumber::kOk)
      return Fail("[Number of Ports] needs a number");
    if (ports != 1) {
      return Fail("a " + std::string(argument) + "-port file: only one port (S11) is read");
    }
    ports_seen_ = true;
    return true;
  }

  // The keywords after [Number of Ports]: the count, the reference, the sections and [End].
  bool TakeSectionKeyword(const std::string& keyword, std::string_view name,
                          std::string_view argument) {
    if (keyword == "number of frequencies") {
      double count = 0;
      if (ReadFieldNumber(argument, count) != FieldNumber::kOk || !(count >= 1) ||
          count != std::floor(count) || count > 1e9)
        return Fail("[Number of Frequencies] needs a whole number above 0");
      frequencies_ = static_cast<std::size_t>(count);
      frequencies_seen_ = true;
      return true;
    }
    if (keyword == "reference") {
      if (argument.empty()) {
        want_reference_ = true;
        return true;
      }
      return TakeReference(argument);
    }
    if (keyword == "matrix format" || keyword == "mixed-mode order") return true;
    if (keyword == "begin information") {
      in_information_ = true;
      return true;
    }
    if (keyword == "network data") {
      if (!frequencies_seen_) return Fail("[Network Data] before [Number of Frequencies]");
      in_data_ = true;
      return true;
    }
    if (keyword == "end") {
      if (!in_data_) return Fail("[End] before [Network Data]");
      ended_ = true;
      return true;
    }
    return Fail("an unknown keyword [" + std::string(name) + "]");
  }

  bool TakeData(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    if (version_ != 2 && words.size() != 3) {
      if (words.size() == 9)
        return Fail("9 values on a line: a two-port file, only one port (S11) is read");
      return Fail(std::to_string(words.size()) +
                  " values on a line where one port has 3 (frequency and S11)");
    }
    for (std::string_view word : words) {
      double value = 0;
      if (std::string fault = FieldNumberFault(ReadFieldNumber(word, value), word); !fault.empty())
        return Fail(fault);
      if (values_ == 0) point_line_ = number_;
      triple_[values_++] = value;
      if (values_ == 3) {
        values_ = 0;
        if (!AddPoint()) return false;
      }
    }
    return true;
  }

  bool AddPoint() {
    double magnitude = 0, angle_deg = triple_[2];
    std::complex<double> s11;
    switch (format_) {
      case PairFormat::kRi:
        s11 = {triple_[1], triple_[2]};
        magnitude = std::abs(s11);
        break;
      case PairFormat::kMa:
        magnitude = triple_[1];
        s11 = std::polar(magnitude, angle_deg * std::numbers::pi / 180);
        break;
      case PairFormat::kDb:
        magnitude = std::pow(10.0, triple_[1] / 20);
        s11 = std::polar(magnitude, angle_deg * std::numbers::pi / 180);
        break;
    }
    if (format_ == PairFormat::kMa && magnitude < 0)
      return FailAt(point_line_, "a magnitude below 0");
    MeasuredPoint point;
    point.mhz = triple_[0] * to_mhz_;
    point.reflection = magnitude;
    point.z_ohm = rf::ImpedanceOf(s11, reference_ohm_);
    if (!std::isfinite(point.z_ohm.real()) || !std::isfinite(point.z_ohm.imag()))
      return FailAt(point_line_, "S11 of 1, an open circuit: no impedance to read");
    std::string error = AddMeasuredPoint(measurement_, point);
    if (!error.empty()) return FailAt(point_line_, error);
    return true;
  }

  std::optional<double> Number(std::string_view text) const {
    double value = 0;
    if (ReadFieldNumber(text, value) != FieldNumber::kOk) return std::nullopt;
    return value;
  }

  static std::string AsciiUpper(std::string text) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
  }

  bool FailAt(int line, const std::string& what) {
    error_ = name_ + ":" + std::to_string(line) + ": " + what;
    return false;
  }
  bool Fail(const std::string& what) { return FailAt(number_ ? number_ : lines_.number(), what); }
  void FailFile(const std::string& what) { error_ = name_ + ": " + what; }

  std::string name_;
  LineSource& lines_;
  Measurement measurement_;
  std::string error_;
  int number_ = 0;
  int version_ = 1;
  bool option_seen_ = false;
  bool keyword_seen_after_version_ = false;
  bool ports_seen_ = false;
  bool frequencies_seen_ = false;
  bool in_information_ = false;
  bool in_data_ = false;
  bool ended_ = false;
  bool want_reference_ = false;
  std::size_t frequencies_ = 0;
  // The defaults of a missing option field: # GHz S MA R 50.
  double to_mhz_ = 1e3;
  PairFormat format_ = PairFormat::kMa;
  double reference_ohm_ = 50;
  double triple_[3] = {};
  int values_ = 0;
  int point_line_ = 0;
};

}  // namespace

Result<Measurement> ReadTouchstone(std::istream& in, std::string_view name) {
  LineSource lines(in);
  return TouchstoneReader(name, lines).Read();
}

Result<Measurement> ReadTouchstoneLines(LineSource& lines, std::string_view name) {
  return TouchstoneReader(name, lines).Read();
}

}  // namespace vortelan
