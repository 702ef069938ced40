#include "numeric/number_format.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "numeric/fatal.hpp"

namespace vortelan {
namespace {

constexpr int kMaxFieldWidth = 24;

void StripTrailingZeros(DecimalForm& form) {
  while (form.digits.size() > 1 && form.digits.back() == '0') {
    form.digits.pop_back();
    ++form.exponent;
  }
}

bool IsZero(const DecimalForm& form) { return form.digits == "0"; }

// Digits before the point: 0 for zero and for values below 1.
int IntegerDigits(const DecimalForm& form) {
  if (IsZero(form)) return 0;
  return std::max(0, static_cast<int>(form.digits.size()) + form.exponent);
}

// The digit standing for 10^power, '0' outside the significant digits.
char DigitAt(const DecimalForm& form, int power) {
  int index = static_cast<int>(form.digits.size()) - 1 - (power - form.exponent);
  if (index < 0 || index >= static_cast<int>(form.digits.size())) return '0';
  return form.digits[index];
}

// The digits for the powers from high down to low, inclusive.
std::string DigitsFor(const DecimalForm& form, int high, int low) {
  std::string out;
  for (int power = high; power >= low; --power) out += DigitAt(form, power);
  return out;
}

std::string ExponentText(int x) {
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof digits, std::abs(x)).ptr;
  std::string text = x < 0 ? "E-" : "E+";
  if (end - digits < 2) text += '0';
  text.append(digits, end);
  return text;
}

struct Field {
  size_t start;
  size_t end;  // one past the last character
  int n, p, m;
  int width() const { return n + p + m; }
};

// The field starting at i, if one does: "#"s, then optionally "." and more "#"s.
std::optional<Field> FieldAt(std::string_view tmpl, size_t i) {
  if (i >= tmpl.size() || tmpl[i] != '#') return std::nullopt;
  Field field{i, i, 0, 0, 0};
  while (field.end < tmpl.size() && tmpl[field.end] == '#') ++field.end, ++field.n;
  if (field.end + 1 < tmpl.size() && tmpl[field.end] == '.' && tmpl[field.end + 1] == '#') {
    field.p = 1;
    ++field.end;
    while (field.end < tmpl.size() && tmpl[field.end] == '#') ++field.end, ++field.m;
  }
  return field;
}

// Writes the literal text from `from` on into out and returns the next field, if any.
std::optional<Field> ScanToField(std::string_view tmpl, size_t from, std::string& out) {
  for (size_t i = from; i < tmpl.size(); ++i) {
    if (auto field = FieldAt(tmpl, i)) return field;
    out += tmpl[i];
  }
  return std::nullopt;
}

// A template is refused as a whole before anything of it is written.
void CheckTemplate(std::string_view tmpl) {
  bool any = false;
  for (size_t i = 0; i < tmpl.size();) {
    if (auto field = FieldAt(tmpl, i)) {
      if (field->width() > kMaxFieldWidth) RaiseError(ErrorCode::kIllegalFunctionCall);
      any = true;
      i = field->end;
    } else {
      ++i;
    }
  }
  if (!any) RaiseError(ErrorCode::kIllegalFunctionCall);
}

}  // namespace

DecimalForm DecimalDigits(Single value) {
  assert(std::isfinite(value));
  DecimalForm form;
  if (value == 0) return form;
  form.negative = value < 0;
  // A single's exact value needs at most 24 bits of significand, so the double holds
  // it exactly and to_chars rounds its full expansion to 16 digits, in no locale.
  char text[40];
  const char* end = std::to_chars(text, text + sizeof text, std::fabs(static_cast<double>(value)),
                                  std::chars_format::scientific, 15)
                        .ptr;
  // text is "d.ddddddddddddddde[+-]xx"
  form.digits.assign(1, text[0]);
  form.digits.append(text + 2, 15);
  int exponent = 0;
  std::from_chars(text + 18 + (text[18] == '+' ? 1 : 0), end, exponent);
  form.exponent = exponent - 15;
  StripTrailingZeros(form);
  return form;
}

DecimalForm RoundDigits(DecimalForm form, int k) {
  assert(k >= 0);
  int size = static_cast<int>(form.digits.size());
  if (size <= k) return form;
  bool up = form.digits[k] >= '5';
  form.exponent += size - k;
  form.digits.resize(k);
  if (k == 0) {
    form.digits.assign(1, up ? '1' : '0');
    if (!up) form.exponent = 0;
    return form;
  }
  if (up) {
    int i = k - 1;
    while (i >= 0 && form.digits[i] == '9') form.digits[i--] = '0';
    if (i >= 0) {
      ++form.digits[i];
    } else {
      form.digits.assign(1, '1');
      form.exponent += k;
    }
  }
  StripTrailingZeros(form);
  return form;
}

std::string PlainForm(Single value) {
  DecimalForm form = RoundDigits(DecimalDigits(value), 7);
  const std::string& digits = form.digits;
  int d = static_cast<int>(digits.size());
  int e = form.exponent;
  std::string text(1, form.negative ? '-' : ' ');
  if (e >= -7 && e <= 7 && d + e <= 7) {
    if (d + e > 0) {
      text.append(digits, 0, d + e);
      if (e > 0) text.append(e, '0');
      if (e < 0) text.append(1, '.').append(digits, d + e);
    } else {
      text.append(1, '.').append(-(d + e), '0').append(digits);
    }
  } else {
    text.append(1, digits[0]);
    if (d > 1) text.append(1, '.').append(digits, 1);
    text.append(ExponentText(e + d - 1));
  }
  text.append(1, ' ');
  return text;
}

std::string FormatField(Single value, int n, int p, int m) {
  assert(n >= 1 && (p == 0 || p == 1));
  if (p == 0) m = 0;
  const DecimalForm exact = DecimalDigits(value);
  DecimalForm form = exact;
  int k0 = static_cast<int>(form.digits.size()) + form.exponent;
  // Below that the value lies beyond the field's last decimal and shows as zero.
  if (k0 + m >= 0) form = RoundDigits(form, k0 + m);
  int k = IntegerDigits(form);
  int s = exact.negative ? 1 : 0;
  int over = k + s - n;

  std::string body;
  if (over <= 4) {
    if (exact.negative) body.append(1, '-');
    if (k > 0) {
      body.append(DigitsFor(form, k - 1, 0));
    } else if (k + s < n) {
      body.append(1, '0');
    }
    if (p) body.append(1, '.').append(DigitsFor(form, -1, -m));
    if (over > 0) return std::string(1, '%').append(body);
    return std::string(n + p + m - body.size(), ' ').append(body);
  }

  // Exponent form: j digits before the point. A field of one "#" and no decimals
  // would keep no digit at all, so it keeps one.
  int j = n - 1;
  if (j + m == 0) j = 1;
  DecimalForm mantissa = RoundDigits(exact, j + m);
  int x = IntegerDigits(mantissa) - j;
  // The power of ten of the mantissa's first digit.
  int top = static_cast<int>(mantissa.digits.size()) + mantissa.exponent - 1;
  body.append(1, exact.negative ? '-' : ' ').append(DigitsFor(mantissa, top, top - j + 1));
  if (p) body.append(1, '.').append(DigitsFor(mantissa, top - j, top - j - m + 1));
  return std::string(1, '%').append(body).append(ExponentText(x));
}

std::string FormatUsing(std::string_view tmpl, std::span<const Single> values) {
  CheckTemplate(tmpl);
  std::string out;
  std::optional<Field> pending;
  for (Single value : values) {
    if (!pending) pending = ScanToField(tmpl, 0, out);
    const Field field = *pending;
    out += FormatField(value, field.n, field.p, field.m);
    pending = ScanToField(tmpl, field.end, out);
  }
  return out;
}

}  // namespace vortelan
