// The reading of typed lines: any line at all, with the results checked against a
// reference for the lines whose value is plain to compute.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_check.hpp"
#include "numeric/fatal.hpp"
#include "numeric/number_read.hpp"

namespace vortelan::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Describe(const std::string& line, const NumberReading& r) {
  char value[64];
  std::snprintf(value, sizeof value, "%.9g", static_cast<double>(r.value));
  return Quoted(line) + " status " + std::to_string(static_cast<int>(r.status)) + " value " + value;
}

bool Same(const NumberReading& a, const NumberReading& b) {
  return a.status == b.status && (a.status != ReadStatus::kOk || a.value == b.value);
}

// A decimal written without spaces or marks: sign, digits and one point, an exponent.
struct Decimal {
  bool has_point = false;
  bool has_exponent = false;
  std::string text;  // for strtod: D as E, digits beyond the 18th significant as 0
  int significant = 0;
};

std::optional<Decimal> ParseDecimal(const std::string& line) {
  Decimal d;
  size_t i = 0;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) d.text += line[i++];
  int digits = 0;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (IsDigit(c)) {
      ++digits;
      if (c != '0' || d.significant > 0) ++d.significant;
      d.text += d.significant > 18 ? '0' : c;
    } else if (c == '.' && !d.has_point) {
      d.has_point = true;
      d.text += c;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
    d.has_exponent = true;
    d.text += 'E';
    ++i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) d.text += line[i++];
    size_t start = i;
    while (i < line.size() && IsDigit(line[i])) d.text += line[i++];
    // Long exponents are left to the fuzzer's crash checks alone.
    if (i - start > 4) return std::nullopt;
    if (i == start) d.text += '0';
  }
  if (i != line.size()) return std::nullopt;
  return d;
}

// The reading that a simple decimal must give: the nearest double, then the nearest single.
NumberReading Expected(const Decimal& d) {
  double v = std::strtod(d.text.c_str(), nullptr);
  NumberReading r;
  // Halfway between FLT_MAX and the next power of two rounds (to even) beyond FLT_MAX.
  if (!std::isfinite(v) || std::fabs(v) >= 0x1.ffffffp+127) {
    r.status = ReadStatus::kOverflow;
    return r;
  }
  r.status = ReadStatus::kOk;
  if (std::fabs(v) > static_cast<double>(FLT_MAX)) {
    r.value = v > 0 ? FLT_MAX : -FLT_MAX;
  } else {
    r.value = static_cast<float>(v);
  }
  return r;
}

void CheckDecimal(const std::string& line, const NumberReading& got) {
  std::optional<Decimal> d = ParseDecimal(line);
  if (!d) return;
  NumberReading want = Expected(*d);
  FUZZ_CHECK(Same(got, want), Describe(line, got) + " expected " + Describe(d->text, want));
  if (want.status != ReadStatus::kOk) return;

  // Spaces between the characters of the number are passed over.
  for (size_t at = 0; at <= line.size(); ++at) {
    std::string spaced = line.substr(0, at) + ' ' + line.substr(at);
    NumberReading r = ReadNumber(spaced);
    FUZZ_CHECK(Same(r, want), Describe(spaced, r) + " expected " + Describe(line, want));
  }
  for (const char* mark : {"!", "#", "! "}) {
    NumberReading r = ReadNumber(line + mark);
    FUZZ_CHECK(Same(r, want), Describe(line + mark, r));
  }
  // Whole-number marks: the written number itself must be a whole number in range.
  if (d->significant <= 18) {
    bool whole = !d->has_point && !d->has_exponent;
    long long n = std::strtoll(d->text.c_str(), nullptr, 10);
    NumberReading r = ReadNumber(line + "%");
    bool fits = whole && n >= -32768 && n <= 32767;
    FUZZ_CHECK(fits ? Same(r, want) : r.status == ReadStatus::kTypeMismatch,
               Describe(line + "%", r));
    // Near the 32-bit limits the single value and the written number disagree; skip them.
    long long m = n < 0 ? -n : n;
    if (m < (1LL << 24) || m > (1LL << 31) + 256) {
      r = ReadNumber(line + "&");
      fits = whole && n >= -2147483648LL && n <= 2147483647LL;
      FUZZ_CHECK(fits ? Same(r, want) : r.status == ReadStatus::kTypeMismatch,
                 Describe(line + "&", r));
    }
  }
}

// &H, &O and & with unsigned digits: 16-bit two's complement up to 65535, then 32-bit.
void CheckRadix(const std::string& line, const NumberReading& got) {
  if (line.size() < 2 || line[0] != '&') return;
  size_t i = 1;
  int base = 8;
  if (line[i] == 'H' || line[i] == 'h') {
    base = 16;
    ++i;
  } else if (line[i] == 'O' || line[i] == 'o') {
    ++i;
  }
  if (i < line.size() && line[i] == '+') ++i;
  size_t start = i;
  unsigned long long n = 0;
  for (; i < line.size(); ++i) {
    int digit = IsDigit(line[i])                     ? line[i] - '0'
                : (line[i] >= 'A' && line[i] <= 'F') ? line[i] - 'A' + 10
                : (line[i] >= 'a' && line[i] <= 'f') ? line[i] - 'a' + 10
                                                     : 99;
    if (digit >= base) break;
    n = n * base + digit;
    if (n > 0xFFFFFFFFull) return;  // beyond 32 bits the choice is the reader's
  }
  if (i == start || i != line.size()) return;
  long long value = n <= 65535 ? static_cast<int16_t>(n) : static_cast<int32_t>(n);
  FUZZ_CHECK(got.status == ReadStatus::kOk && got.value == static_cast<float>(value),
             Describe(line, got) + " expected " + std::to_string(value));
}

// The text reading in full: quoted up to the closing quote, else up to a comma.
void CheckText(const std::string& line) {
  TextReading got = ReadText(line);
  size_t i = line.find_first_not_of(' ');
  TextReading want;
  if (i == std::string::npos) {
    want = {ReadStatus::kOk, ""};
  } else if (line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string::npos) {
      want = {ReadStatus::kOk, line.substr(i + 1)};
    } else if (line.find_first_not_of(' ', close + 1) == std::string::npos) {
      want = {ReadStatus::kOk, line.substr(i + 1, close - i - 1)};
    }
  } else if (line.find(',', i) == std::string::npos) {
    size_t last = line.find_last_not_of(' ');
    want = {ReadStatus::kOk, line.substr(i, last - i + 1)};
  }
  bool same =
      got.status == want.status && (want.status != ReadStatus::kOk || got.text == want.text);
  FUZZ_CHECK(same, Quoted(line) + " gave " + std::to_string(static_cast<int>(got.status)) + " " +
                       Quoted(got.text) + " expected " + Quoted(want.text));
}

}  // namespace
}  // namespace vortelan::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vortelan;
  using namespace vortelan::fuzz;
  std::string line(reinterpret_cast<const char*>(data), size);
  try {
    NumberReading got = ReadNumber(line);
    FUZZ_CHECK(got.status != ReadStatus::kOk || std::isfinite(got.value), Describe(line, got));
    // Spaces before and after the number change nothing.
    NumberReading padded = ReadNumber("  " + line + "  ");
    FUZZ_CHECK(Same(got, padded), Describe(line, got) + " but padded " + Describe(line, padded));
    CheckDecimal(line, got);
    CheckRadix(line, got);
    CheckText(line);
  } catch (const FatalError& error) {
    FUZZ_CHECK(false, "reading raised error " + std::to_string(static_cast<int>(error.code)) +
                          " for " + Quoted(line));
  }
  return 0;
}
