#include "numeric/number_read.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vortelan {

namespace {

constexpr int kMaxDigits = 18;
// Beyond this an exponent cannot bring 18 digits back into the double range.
constexpr int kExponentLimit = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the line from a position, passing over spaces where the form allows them.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : line_(line) {}

  void SkipSpaces() {
    while (at_ < line_.size() && line_[at_] == ' ') ++at_;
  }
  bool AtEnd() const { return at_ >= line_.size(); }
  char Peek() const { return AtEnd() ? '\0' : line_[at_]; }
  // Peek after passing over spaces, without passing them unless the character is taken.
  char PeekPastSpaces() const {
    size_t i = at_;
    while (i < line_.size() && line_[i] == ' ') ++i;
    return i < line_.size() ? line_[i] : '\0';
  }
  void TakePastSpaces() {
    SkipSpaces();
    ++at_;
  }
  void Take() { ++at_; }
  // Only spaces are left.
  bool OnlySpacesLeft() {
    SkipSpaces();
    return AtEnd();
  }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

// A whole number read in the radix form, already given its 16- or 32-bit meaning.
struct RadixValue {
  bool overflow = false;
  int64_t value = 0;
};

RadixValue ReadRadix(Cursor& in) {
  in.Take();  // the '&'
  int base = 8;
  char prefix = in.Peek();
  if (prefix == 'H' || prefix == 'h') {
    base = 16;
    in.Take();
  } else if (prefix == 'O' || prefix == 'o') {
    in.Take();
  }
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Peek() == '-';
    in.Take();
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  for (;;) {
    char c = in.Peek();
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0 || digit >= base) break;
    in.Take();
    magnitude = magnitude * base + digit;
    if (magnitude > 0xFFFFFFFFu) overflow = true;  // beyond 32 bits
    if (overflow) magnitude = 0xFFFFFFFFu + 1ull;  // keeps the sum from wrapping
  }
  RadixValue result;
  if (overflow) {
    result.overflow = true;
    return result;
  }
  if (negative) {
    // A negative value stands as it is, and must fit a signed 32-bit value.
    if (magnitude > 0x80000000u) result.overflow = true;
    result.value = -static_cast<int64_t>(magnitude);
  } else if (magnitude <= 0xFFFF) {
    result.value = static_cast<int16_t>(static_cast<uint16_t>(magnitude));
  } else {
    result.value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
  }
  return result;
}

// The decimal form as written: its significant digits and where the point stands.
struct WrittenDecimal {
  bool negative = false;
  std::string digits;  // at most 18 significant digits, no leading zeros
  int scale = 0;       // value = digits x 10^scale
  bool has_point = false;
  bool has_exponent = false;
};

WrittenDecimal ReadDecimal(Cursor& in) {
  WrittenDecimal form;
  char c = in.PeekPastSpaces();
  if (c == '+' || c == '-') {
    form.negative = c == '-';
    in.TakePastSpaces();
  }
  for (;;) {
    c = in.PeekPastSpaces();
    if (c == '.' && !form.has_point) {
      form.has_point = true;
    } else if (IsDigit(c)) {
      bool leading_zero = c == '0' && form.digits.empty();
      bool kept = !leading_zero && static_cast<int>(form.digits.size()) < kMaxDigits;
      if (kept) form.digits += c;
      // Digits after the point shift the value down; dropped ones before it shift it up.
      if (form.has_point) {
        if (leading_zero || kept) --form.scale;
      } else if (!leading_zero && !kept) {
        ++form.scale;
      }
    } else {
      break;
    }
    in.TakePastSpaces();
  }
  c = in.PeekPastSpaces();
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    form.has_exponent = true;
    in.TakePastSpaces();
    bool negative_exponent = false;
    c = in.PeekPastSpaces();
    if (c == '+' || c == '-') {
      negative_exponent = c == '-';
      in.TakePastSpaces();
    }
    int exponent = 0;
    while (IsDigit(in.PeekPastSpaces())) {
      c = in.PeekPastSpaces();
      in.TakePastSpaces();
      if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
    }
    form.scale += negative_exponent ? -exponent : exponent;
  }
  return form;
}

// The value of the decimal form; nothing when it is too large for a single.
std::optional<Single> DecimalValue(const WrittenDecimal& form) {
  if (form.digits.empty()) return Single{0};
  std::string text = form.digits + "e" + std::to_string(form.scale);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // The magnitude lies in [10^(n+scale-1), 10^(n+scale)): large or tiny.
    if (static_cast<int>(form.digits.size()) + form.scale > 0) return std::nullopt;
    value = 0;
  }
  if (std::isinf(value)) return std::nullopt;
  Single single = static_cast<Single>(value);
  if (std::isinf(single)) return std::nullopt;
  if (single == 0) return Single{0};  // no negative zero from "-0" or an underflow
  return form.negative ? -single : single;
}

// The exact whole number of a decimal form without point or exponent, if it fits 64 bits.
std::optional<int64_t> WholeValue(const WrittenDecimal& form) {
  if (form.scale != 0 || form.digits.size() > kMaxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : form.digits) value = value * 10 + (c - '0');
  return form.negative ? -value : value;
}

bool Fits(int64_t value, char mark) {
  if (mark == '%') return value >= -32768 && value <= 32767;
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

NumberReading ReadNumber(std::string_view line) {
  Cursor in(line);
  in.SkipSpaces();
  NumberReading result{ReadStatus::kOk, 0};
  std::optional<int64_t> whole;  // the value as a whole number, when the marks may take it
  if (in.Peek() == '&') {
    RadixValue radix = ReadRadix(in);
    if (radix.overflow) return {ReadStatus::kOverflow, 0};
    result.value = static_cast<Single>(radix.value);
    whole = radix.value;
  } else {
    WrittenDecimal form = ReadDecimal(in);
    std::optional<Single> value = DecimalValue(form);
    if (!value) return {ReadStatus::kOverflow, 0};
    result.value = *value;
    if (!form.has_point && !form.has_exponent) whole = WholeValue(form);
  }
  char mark = in.Peek();
  if (mark == '!' || mark == '#') {
    in.Take();
  } else if (mark == '%' || mark == '&') {
    in.Take();
    if (!whole || !Fits(*whole, mark)) return {ReadStatus::kTypeMismatch, 0};
  }
  if (!in.OnlySpacesLeft()) return {ReadStatus::kRefused, 0};
  return result;
}

TextReading ReadText(std::string_view line) {
  size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {ReadStatus::kOk, {}};
  line.remove_prefix(first);
  if (line.front() == '"') {
    size_t close = line.find('"', 1);
    if (close == std::string_view::npos) return {ReadStatus::kOk, std::string(line.substr(1))};
    if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) {
      return {ReadStatus::kRefused, {}};
    }
    return {ReadStatus::kOk, std::string(line.substr(1, close - 1))};
  }
  if (line.find(',') != std::string_view::npos) return {ReadStatus::kRefused, {}};
  return {ReadStatus::kOk, std::string(line.substr(0, line.find_last_not_of(' ') + 1))};
}

}  // namespace vortelan
