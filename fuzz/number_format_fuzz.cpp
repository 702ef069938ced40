// The number forms: any template with any values, and every form checked against
// the value it stands for.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "numeric/fatal.hpp"
#include "numeric/number_format.hpp"
#include "numeric/number_read.hpp"

namespace vortelan::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Show(Single v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g (%a)", static_cast<double>(v), static_cast<double>(v));
  return text;
}

int CountDigits(const std::string& s) {
  int n = 0;
  for (char c : s) n += IsDigit(c);
  return n;
}

// The plain form: sign, at most 7 significant digits, a trailing blank; it reads back.
void CheckPlain(Single v) {
  std::string text = PlainForm(v);
  std::string detail = Show(v) + " gave " + Quoted(text);
  FUZZ_CHECK(text.size() >= 3 && text.back() == ' ', detail);
  FUZZ_CHECK(text[0] == (v < 0 ? '-' : ' '), detail);
  std::string body = text.substr(1, text.size() - 2);
  size_t e = body.find('E');
  std::string mantissa = body.substr(0, e);
  size_t first = mantissa.find_first_not_of("0.");
  int significant = first == std::string::npos ? 0 : CountDigits(mantissa.substr(first));
  FUZZ_CHECK(significant <= 7, detail);
  if (e != std::string::npos) {
    FUZZ_CHECK(body.size() == e + 4 && (body[e + 1] == '+' || body[e + 1] == '-') &&
                   IsDigit(body[e + 2]) && IsDigit(body[e + 3]) && IsDigit(mantissa[0]) &&
                   mantissa[0] != '0',
               detail);
  }
  double parsed = std::strtod(body.c_str(), nullptr);
  double exact = std::fabs(static_cast<double>(v));
  FUZZ_CHECK(std::fabs(parsed - exact) <= exact * 5.000001e-7, detail);

  NumberReading back = ReadNumber(text);
  if (back.status == ReadStatus::kOverflow) {
    FUZZ_CHECK(exact > 3.4028230e38, detail + " read back as Overflow");
    return;
  }
  FUZZ_CHECK(back.status == ReadStatus::kOk, detail + " does not read back");
  double again = std::fabs(static_cast<double>(back.value));
  FUZZ_CHECK(std::fabs(again - exact) <= exact * 6e-7 + 1.5e-45,
             detail + " read back as " + Show(back.value));
}

std::string FieldText(int n, int m) {
  std::string field(n, '#');
  if (m > 0) field += '.' + std::string(m, '#');
  return field;
}

// One field of n "#", a point and m "#": the width kept, or "%" and the whole
// number, or "%" and the exponent form; each within half a unit of its last digit.
void CheckField(Single v, int n, int m) {
  std::string text = FormatUsing(FieldText(n, m), std::span<const Single>(&v, 1));
  std::string detail = Show(v) + " in " + FieldText(n, m) + " gave " + Quoted(text);
  int width = n + (m > 0 ? 1 + m : 0);
  int s = v < 0 ? 1 : 0;
  double exact = std::fabs(static_cast<double>(v));
  double half_unit = 0.5 * std::pow(10.0, -m);
  bool overflow = !text.empty() && text[0] == '%';
  std::string body = overflow ? text.substr(1) : text;
  FUZZ_CHECK(
      overflow ? static_cast<int>(text.size()) > width : static_cast<int>(text.size()) == width,
      detail);
  FUZZ_CHECK((body.find('-') != std::string::npos) == (v < 0), detail);
  size_t e = body.find('E');
  size_t point = body.find('.');
  size_t after = e == std::string::npos ? body.size() : e;
  if (m > 0) {
    FUZZ_CHECK(point != std::string::npos && after - point - 1 == static_cast<size_t>(m), detail);
  } else {
    FUZZ_CHECK(point == std::string::npos, detail);
  }
  std::string integer = body.substr(0, point == std::string::npos ? after : point);
  size_t lead = integer.find_first_not_of(" -");
  std::string digits = lead == std::string::npos ? "" : integer.substr(lead);
  std::string prefix = integer.substr(0, integer.size() - digits.size());  // blanks, sign
  FUZZ_CHECK(CountDigits(digits) == static_cast<int>(digits.size()), detail);
  double parsed = std::fabs(std::strtod(body.c_str(), nullptr));

  if (e == std::string::npos) {
    // A lone zero before the point only; the digits and the sign fill the field or overflow it.
    FUZZ_CHECK(digits.size() <= 1 || digits[0] != '0', detail);
    int k = digits == "0" ? 0 : static_cast<int>(digits.size());
    if (!overflow) {
      FUZZ_CHECK(k + s <= n, detail);
      int blanks = std::max(0, n - k - s - (digits == "0" ? 1 : 0));
      FUZZ_CHECK(prefix == std::string(blanks, ' ') + (s ? "-" : ""), detail);
      FUZZ_CHECK(k > 0 || (digits == "0") == (s < n), detail);
    } else {
      FUZZ_CHECK(k + s - n >= 1 && k + s - n <= 4 && prefix == (s ? "-" : ""), detail);
    }
    FUZZ_CHECK(std::fabs(parsed - exact) <= half_unit * (1 + 1e-9) + exact * 1e-15, detail);
    return;
  }
  FUZZ_CHECK(overflow && (body[0] == ' ' || body[0] == '-'), detail);
  if (n < 2) return;  // a mantissa without integer digits: nothing settled to check
  int j = n - 1;
  FUZZ_CHECK(digits.size() == static_cast<size_t>(j) && digits[0] != '0', detail);
  FUZZ_CHECK(body.size() == e + 4 && (body[e + 1] == '+' || body[e + 1] == '-') &&
                 IsDigit(body[e + 2]) && IsDigit(body[e + 3]),
             detail);
  int x = std::atoi(body.c_str() + e + 1);
  double unit = std::pow(10.0, x - m);
  FUZZ_CHECK(std::fabs(parsed - exact) <= 0.5 * unit * (1 + 1e-9) + exact * 1e-15, detail);
  FUZZ_CHECK(parsed >= std::pow(10.0, n + 4 - s) * (1 - 1e-12), detail);
}

struct Piece {
  std::string literal;  // the text before the field
  std::string field;    // empty for the text after the last field
};

// The template as literal texts and fields; false when it holds a character that a
// richer template language might read as part of a field.
bool SplitTemplate(const std::string& tmpl, std::vector<Piece>& pieces) {
  Piece piece;
  for (size_t i = 0; i < tmpl.size();) {
    char c = tmpl[i];
    if (c == '#') {
      size_t end = tmpl.find_first_not_of('#', i);
      if (end == std::string::npos) end = tmpl.size();
      if (end + 1 < tmpl.size() && tmpl[end] == '.' && tmpl[end + 1] == '#') {
        end = tmpl.find_first_not_of('#', end + 1);
        if (end == std::string::npos) end = tmpl.size();
      }
      if (end - i > 24) return false;
      piece.field = tmpl.substr(i, end - i);
      pieces.push_back(piece);
      piece = {};
      i = end;
      continue;
    }
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) ||
                 std::strchr(" :=()/;?<>", c) != nullptr ||
                 (c == '.' && (i + 1 == tmpl.size() || tmpl[i + 1] != '#') &&
                  (i == 0 || tmpl[i - 1] != '#'));
    if (!plain || c == '\0') return false;
    piece.literal += c;
    ++i;
  }
  pieces.push_back(piece);
  return true;
}

// A line of several values is its literal texts with each field formatted alone, the
// template used again from its start when the values outnumber the fields.
void CheckLine(const std::string& tmpl, const std::vector<Single>& values,
               const std::string& line) {
  std::vector<Piece> pieces;
  if (!SplitTemplate(tmpl, pieces)) return;
  size_t fields = pieces.size() - 1;
  FUZZ_CHECK(fields > 0, "no field in " + Quoted(tmpl) + " yet " + Quoted(line));
  std::string want;
  for (size_t i = 0; i < values.size(); ++i) {
    size_t f = i % fields;
    if (f == 0) want += pieces[0].literal;
    want += FormatUsing(pieces[f].field, std::span<const Single>(&values[i], 1));
    want += pieces[f + 1].literal;
  }
  FUZZ_CHECK(line == want, Quoted(tmpl) + " gave " + Quoted(line) + " expected " + Quoted(want));
}

bool HasField(const std::string& tmpl) { return tmpl.find('#') != std::string::npos; }

}  // namespace
}  // namespace vortelan::fuzz

// Input: a byte with the number of values, a byte with the field's shape, four
// values of four bytes each, then the template.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vortelan;
  using namespace vortelan::fuzz;
  if (size < 18) return 0;
  size_t count = 1 + (data[0] & 3);
  int n = 1 + data[1] % 10;
  int m = data[1] / 10 % 11;
  std::vector<Single> values;
  for (size_t i = 0; i < 4; ++i) {
    Single v;
    std::memcpy(&v, data + 2 + 4 * i, sizeof v);
    values.push_back(std::isfinite(v) ? v : 0.0f);
  }
  std::string tmpl(reinterpret_cast<const char*>(data + 18), size - 18);

  for (Single v : values) {
    CheckPlain(v);
    CheckField(v, n, m);
  }
  values.resize(count);
  try {
    std::string line = FormatUsing(tmpl, values);
    FUZZ_CHECK(HasField(tmpl), "no field in " + Quoted(tmpl) + " yet " + Quoted(line));
    CheckLine(tmpl, values, line);
  } catch (const FatalError& error) {
    // Refused templates: those without a field or with one longer than 24 characters.
    std::vector<Piece> pieces;
    bool sound = HasField(tmpl) && SplitTemplate(tmpl, pieces);
    FUZZ_CHECK(error.code == ErrorCode::kIllegalFunctionCall && !sound,
               "error " + std::to_string(static_cast<int>(error.code)) + " for " + Quoted(tmpl));
  }
  return 0;
}
