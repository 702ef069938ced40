#include "check/engine/nec_output.hpp"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

namespace vortelan {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::optional<double> ToDouble(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The E-notation fields of a line, "-1.2345E+02", found even where two run together
// ("6.5823E+01-5.7945E+01"): each has one digit before its point.
std::vector<double> ENumbers(std::string_view line) {
  std::vector<double> numbers;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (!IsDigit(line[i]) || line[i + 1] != '.') continue;
    std::size_t end = i + 2;
    while (end < line.size() && IsDigit(line[end])) ++end;
    if (end >= line.size() || (line[end] != 'E' && line[end] != 'e')) continue;
    ++end;
    if (end < line.size() && (line[end] == '+' || line[end] == '-')) ++end;
    const std::size_t exponent = end;
    while (end < line.size() && IsDigit(line[end])) ++end;
    if (end == exponent) continue;
    // A field that runs on into letters or a point is no number of nec2c's.
    if (end < line.size() &&
        (std::isalnum(static_cast<unsigned char>(line[end])) != 0 || line[end] == '.')) {
      i = end - 1;
      continue;
    }
    const std::size_t start = i > 0 && line[i - 1] == '-' ? i - 1 : i;
    if (auto value = ToDouble(line.substr(start, end - start))) numbers.push_back(*value);
    i = end - 1;
  }
  return numbers;
}

// The fixed-point fields with two decimals of a pattern line ("-999.99-999.99" is two).
std::vector<double> TwoDecimalNumbers(std::string_view line) {
  std::vector<double> numbers;
  std::size_t i = 0;
  while (i < line.size()) {
    if (!IsDigit(line[i])) {
      ++i;
      continue;
    }
    std::size_t start = i > 0 && line[i - 1] == '-' ? i - 1 : i;
    while (i < line.size() && IsDigit(line[i])) ++i;
    if (i + 2 < line.size() && line[i] == '.' && IsDigit(line[i + 1]) && IsDigit(line[i + 2]) &&
        (i + 3 >= line.size() || !IsDigit(line[i + 3]))) {
      if (auto value = ToDouble(line.substr(start, i + 3 - start))) numbers.push_back(*value);
      i += 3;
    } else {
      // Not a two-decimal field (an axial ratio, a word): skip the rest of it.
      while (i < line.size() && line[i] != ' ') ++i;
    }
  }
  return numbers;
}

// The integer fields after a card's name in nec2c's echo of it ("DATA CARD No:   4 RP   0
// 5  2  0 ..."): the first `count` of them, or none when the line is not that card's.
// NEC2's counts are five-column integers; a larger one is no count nec2c echoed.
constexpr int64_t kMostCount = 99999;

std::vector<int64_t> CardIntegers(std::string_view line, std::string_view card, size_t count) {
  const size_t at = line.find("DATA CARD No:");
  if (at == std::string_view::npos) return {};
  size_t pos = line.find_first_not_of(" 0123456789", at + 13);
  if (pos == std::string_view::npos || line.substr(pos, card.size()) != card) return {};
  pos += card.size();
  std::vector<int64_t> fields;
  while (fields.size() < count) {
    pos = line.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) break;
    int64_t value = 0;
    auto [end, error] = std::from_chars(line.data() + pos, line.data() + line.size(), value);
    if (error != std::errc() || (end != line.data() + line.size() && *end != ' ')) break;
    if (value < -kMostCount || value > kMostCount) break;
    fields.push_back(value);
    pos = static_cast<size_t>(end - line.data());
  }
  return fields.size() == count ? fields : std::vector<int64_t>{};
}

std::string Mhz(double mhz) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, mhz).ptr;
  return std::string(text, end) + " MHz";
}

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

NecParse ParseNecOutput(std::string_view text) {
  NecParse parse;
  NecOutput& out = parse.output;
  enum class State { kNone, kImpedance, kPatternHeader, kPattern } state = State::kNone;
  // What the deck asked for, from nec2c's echo of its cards, to tell a cut-off output.
  // Each card's counts are bounded, and so is their sum: at most one FR card a line.
  int64_t frequencies_asked = 0;
  int64_t points_asked = 0;
  size_t block_start = 0;  // where the current pattern block's points begin
  bool in_block = false;
  bool ended = false;  // nec2c's last line came
  std::string short_block;
  auto end_block = [&] {
    if (!in_block) return;
    in_block = false;
    const size_t got = out.pattern.size() - block_start;
    if (points_asked > 0 && got < static_cast<size_t>(points_asked) && short_block.empty()) {
      short_block = "nec2c's output is cut off in the radiation pattern" +
                    (out.mhz.empty() ? std::string() : " at " + Mhz(out.mhz.back())) + ": " +
                    std::to_string(got) + " of " + std::to_string(points_asked) + " points";
    }
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;

    if (std::vector<int64_t> fr = CardIntegers(line, "FR", 2); !fr.empty()) {
      frequencies_asked += fr[1];
      continue;
    }
    if (std::vector<int64_t> rp = CardIntegers(line, "RP", 3); !rp.empty()) {
      points_asked = rp[1] * rp[2];
      continue;
    }
    if (line.find("TOTAL RUN TIME") != std::string_view::npos) ended = true;
    if (line.find("FREQUENCY :") != std::string_view::npos) {
      end_block();
      std::vector<double> numbers = ENumbers(line);
      if (numbers.size() != 1) {
        parse.error = "nec2c's output has an unreadable frequency line";
        return parse;
      }
      out.mhz.push_back(numbers[0]);
      state = State::kNone;
    } else if (line.find("ANTENNA INPUT PARAMETERS") != std::string_view::npos) {
      state = State::kImpedance;
    } else if (line.find("RADIATION PATTERNS") != std::string_view::npos) {
      end_block();
      state = State::kPatternHeader;
      block_start = out.pattern.size();
      in_block = true;
    } else if (state == State::kImpedance) {
      // Below the three header lines: tag, segment, then voltage, current, impedance,
      // admittance (real and imaginary each) and power.
      std::vector<double> numbers = ENumbers(line);
      if (numbers.empty()) continue;
      if (numbers.size() != 9) {
        parse.error = "nec2c's output has an unreadable input impedance line";
        return parse;
      }
      out.impedances.push_back({numbers[4], numbers[5]});
      state = State::kNone;
    } else if (state == State::kPatternHeader || state == State::kPattern) {
      std::vector<double> numbers = TwoDecimalNumbers(line);
      if ((Blank(line) || line.find("DATA CARD") != std::string_view::npos) &&
          state == State::kPattern) {
        state = State::kNone;
        end_block();
      } else if (line.find("DEGREES") == std::string_view::npos && numbers.size() >= 5) {
        std::vector<double> fields = ENumbers(line);
        const double field_squared =
            fields.size() == 2 ? fields[0] * fields[0] + fields[1] * fields[1] : 0;
        out.pattern.push_back({numbers[0], numbers[1], numbers[4], field_squared});
        state = State::kPattern;
      }
    }
  }
  end_block();
  if (!short_block.empty()) {
    parse.error = short_block;
  } else if (out.impedances.empty()) {
    parse.error = "nec2c's output holds no input impedance";
  } else if (frequencies_asked > 0 && out.mhz.size() < static_cast<size_t>(frequencies_asked)) {
    parse.error = "nec2c's output is cut off after " + std::to_string(out.mhz.size()) + " of " +
                  std::to_string(frequencies_asked) + " frequencies";
  } else if (out.impedances.size() + 1 == out.mhz.size() && !ended) {
    parse.error =
        "nec2c's output is cut off at " + Mhz(out.mhz.back()) + ", before its input impedance";
  } else if (out.impedances.size() != out.mhz.size()) {
    parse.error = "nec2c's output holds " + std::to_string(out.mhz.size()) + " frequencies but " +
                  std::to_string(out.impedances.size()) + " input impedances";
  } else if (!ended) {
    parse.error = "nec2c's output is cut off at its end";
  }
  return parse;
}

std::string LastLine(std::string_view text) {
  std::size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) return "";
  std::size_t start = text.find_last_of('\n', end);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view line = text.substr(start, end + 1 - start);
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  return std::string(line);
}

}  // namespace vortelan
