#include "numeric/number_format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "numeric/fatal.hpp"

namespace vortelan {

void PrintTo(const DecimalForm& form, std::ostream* out) {
  *out << (form.negative ? "-" : "+") << form.digits << "e" << form.exponent;
}

namespace {

TEST(PlainForm, Table) {
  struct Case {
    Single value;
    const char* text;
  };
  const Case cases[] = {
      {7.15f, " 7.15 "},
      {14.2f, " 14.2 "},
      {14.025f, " 14.025 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {-3.0f, "-3 "},
      {100.0f, " 100 "},
      {1234567.0f, " 1234567 "},
      {1234567.8f, " 1234568 "},
      {9999999.0f, " 9999999 "},
      {12345678.0f, " 1.234568E+07 "},
      {99999999.0f, " 1E+08 "},  // the rounding carries into a new leading digit
      {0.1234567f, " .1234567 "},
      {0.01234567f, " 1.234567E-02 "},
      {0.0000001f, " .0000001 "},
      {0.00000001f, " 1E-08 "},
      {-0.00000001f, "-1E-08 "},
      {3.4E+38f, " 3.4E+38 "},
      {1.0E-45f, " 1.401298E-45 "},  // the smallest subnormal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlainForm(c.value), c.text);
  }
}

TEST(FormatField, TableOfValuesInEveryField) {
  struct Case {
    Single value;
    std::array<const char*, 4> texts;  // "###.##", "##.##", "###", "###.###"
  };
  const Case cases[] = {
      {0.0f, {"  0.00", " 0.00", "  0", "  0.000"}},
      {0.5f, {"  0.50", " 0.50", "  1", "  0.500"}},
      {0.125f, {"  0.13", " 0.13", "  0", "  0.125"}},
      {2.675f, {"  2.67", " 2.67", "  3", "  2.675"}},
      {5.75f, {"  5.75", " 5.75", "  6", "  5.750"}},
      {11.996f, {" 12.00", "12.00", " 12", " 11.996"}},
      {16.47887f, {" 16.48", "16.48", " 16", " 16.479"}},
      {99.996f, {"100.00", "%100.00", "100", " 99.996"}},
      {123.45f, {"123.45", "%123.45", "123", "123.450"}},
      {999.994f, {"999.99", "%999.99", "%1000", "999.994"}},
      {1005.0f, {"%1005.00", "%1005.00", "%1005", "%1005.000"}},
      {2580000.0f, {"%2580000.00", "% 2.58E+06", "%2580000", "%2580000.000"}},
      {25800000.0f, {"% 25.80E+06", "% 2.58E+07", "% 26E+06", "% 25.800E+06"}},
      {-5.5f, {" -5.50", "-5.50", " -6", " -5.500"}},
      {-0.001f, {" -0.00", "-0.00", " -0", " -0.001"}},
      {-123.45f, {"%-123.45", "%-123.45", "%-123", "%-123.450"}},
  };
  struct Shape {
    int n, p, m;
  };
  const Shape shapes[] = {{3, 1, 2}, {2, 1, 2}, {3, 0, 0}, {3, 1, 3}};
  for (const Case& c : cases) {
    for (size_t i = 0; i < std::size(shapes); ++i) {
      SCOPED_TRACE(std::string(c.texts[i]) + " field " + std::to_string(i));
      EXPECT_EQ(FormatField(c.value, shapes[i].n, shapes[i].p, shapes[i].m), c.texts[i]);
    }
  }
}

TEST(FormatField, EdgesOfTheForms) {
  struct Case {
    Single value;
    int n, p, m;
    const char* text;
  };
  const Case cases[] = {
      {-0.5f, 1, 1, 2, "-.50"},           // the minus fills the field: no "0" before the point
      {-99.99f, 3, 1, 2, "-99.99"},       // the most negative value that fits "###.##"
      {-99.996f, 3, 1, 2, "%-100.00"},    // rounds out of the field
      {1e-10f, 3, 1, 2, "  0.00"},        // far below the last decimal: not rounded at all
      {-1e-10f, 3, 1, 2, " -0.00"},       // ... and still keeps its minus
      {0.005f, 3, 1, 2, "  0.00"},        // held just below 0.005
      {0.0051f, 3, 1, 2, "  0.01"},       // rounding at the first digit
      {99999.0f, 1, 1, 2, "%99999.00"},   // 4 over: still all integer digits
      {123456.0f, 1, 1, 2, "% .12E+06"},  // 5 over with no digit before the point
      {-12345.0f, 1, 1, 2, "%-.12E+05"},
      {99999999.0f, 3, 0, 0, "% 10E+07"},  // the mantissa's rounding carries
      {123456.0f, 1, 0, 0, "% 1E+05"},     // one "#" alone keeps one digit
      {3.4E+38f, 3, 1, 2, "% 34.00E+37"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatField(c.value, c.n, c.p, c.m), c.text);
  }
}

TEST(FormatUsing, WholeLines) {
  const Single dipole[] = {65.0f, 5.45f};
  EXPECT_EQ(FormatUsing("NECESSARY DIPOLE LENGTH IS:  ###.## FEET, ###.## INCHES", dipole),
            "NECESSARY DIPOLE LENGTH IS:   65.00 FEET,   5.45 INCHES");
  const Single quad[] = {16.0f, 5.5f};
  EXPECT_EQ(FormatUsing("    ### FEET, ##.## INCHES", quad), "     16 FEET,  5.50 INCHES");
  const Single freq[] = {14.025f};
  EXPECT_EQ(FormatUsing("###.###", freq), " 14.025");
}

TEST(FormatUsing, TemplateScan) {
  struct Case {
    const char* tmpl;
    std::vector<Single> values;
    const char* line;
  };
  const Case cases[] = {
      // More values than fields: the template starts again, leading text included.
      {"A ## B", {1, 2, 3}, "A  1 BA  2 BA  3 B"},
      // The line ends at a pending field: the text from it on is not written.
      {"A ## B ## C", {1}, "A  1 B "},
      {"A ## B ## C", {1, 2, 3}, "A  1 B  2 CA  3 B "},
      // A point that no "#" follows is literal text, as is a point before the "#"s.
      {"##. .## #.#", {1, 2, 3}, " 1. . 2 3.0"},
      {"####################.###", {1}, "                   1.000"},  // 24 characters fit
      {"NO VALUES ###", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    EXPECT_EQ(FormatUsing(c.tmpl, c.values), c.line);
  }
}

TEST(FormatUsing, RefusesTemplatesWithoutFieldOrWithTooLongAField) {
  const Single one[] = {1.0f};
  for (const char* tmpl : {"", "NO FIELD HERE.", "## ####################.####"}) {
    SCOPED_TRACE(tmpl);
    try {
      FormatUsing(tmpl, one);
      ADD_FAILURE() << "no error";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code, ErrorCode::kIllegalFunctionCall);
    }
  }
}

TEST(RoundDigits, HalvesAwayFromZeroOnTheDigits) {
  struct Case {
    DecimalForm form;
    int k;
    DecimalForm rounded;
  };
  const Case cases[] = {
      {{false, "125", -3}, 2, {false, "13", -2}},
      {{true, "125", -3}, 2, {true, "13", -2}},
      {{false, "2674999952316284", -15}, 3, {false, "267", -2}},
      {{false, "1999", 0}, 3, {false, "2", 3}},   // carry, then trailing zeros go
      {{false, "9996", -2}, 3, {false, "1", 2}},  // carry out of the first digit
      {{false, "1204", 0}, 3, {false, "12", 2}},  // cut digits leave trailing zeros
      {{false, "5", -3}, 0, {false, "1", -2}},    // k = 0: "1" one place higher
      {{true, "49", -3}, 0, {true, "0", 0}},      // ... or zero, keeping the sign
      {{false, "123", 4}, 5, {false, "123", 4}},  // short strings stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form.digits + " to " + std::to_string(c.k));
    EXPECT_EQ(RoundDigits(c.form, c.k), c.rounded);
  }
}

// An independent exact decimal expansion: the float's significand times a power of
// two, multiplied out in base 10^9 limbs.
class BigDecimal {
 public:
  explicit BigDecimal(uint32_t n) : limbs_{n % kBase, n / kBase} { Trim(); }
  void MultiplyBy(uint32_t f) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      uint64_t v = uint64_t{limb} * f + carry;
      limb = static_cast<uint32_t>(v % kBase);
      carry = v / kBase;
    }
    while (carry) {
      limbs_.push_back(static_cast<uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }
  std::string Text() const {
    std::string text = std::to_string(limbs_.back());
    for (size_t i = limbs_.size() - 1; i-- > 0;) {
      char part[16];
      std::snprintf(part, sizeof part, "%09u", limbs_[i]);
      text += part;
    }
    return text;
  }

 private:
  static constexpr uint32_t kBase = 1000000000;
  void Trim() {
    while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<uint32_t> limbs_;
};

// The exact value rounded to nearest at 16 digits, an exact tie going to the even digit.
DecimalForm ReferenceDigits(Single value) {
  uint32_t bits = std::bit_cast<uint32_t>(value);
  int biased = static_cast<int>((bits >> 23) & 0xFF);
  uint32_t significand = bits & 0x7FFFFF;
  if (biased != 0) significand |= 0x800000;
  int power = (biased == 0 ? 1 : biased) - 127 - 23;  // value = significand * 2^power
  DecimalForm form;
  form.negative = (bits >> 31) != 0 && significand != 0;
  if (significand == 0) return form;
  BigDecimal big(significand);
  int exponent = 0;
  for (int i = 0; i < power; ++i) big.MultiplyBy(2);
  for (int i = 0; i < -power; ++i) big.MultiplyBy(5), --exponent;  // *5/10 per halving
  std::string exact = big.Text();
  exponent += static_cast<int>(exact.size());
  std::string digits = exact.substr(0, 16);
  exponent -= static_cast<int>(digits.size());
  if (exact.size() > 16) {
    std::string rest = exact.substr(16);
    bool above_half =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    bool tie = rest[0] == '5' && !above_half;
    if (above_half || (tie && (digits.back() - '0') % 2 == 1)) {
      int i = 15;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.assign(1, '1');
        exponent += 16;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back(), ++exponent;
  form.digits = digits;
  form.exponent = exponent;
  return form;
}

TEST(DecimalDigits, StoredValuesCutTo16Digits) {
  EXPECT_EQ(DecimalDigits(2.675f), (DecimalForm{false, "2674999952316284", -15}));
  EXPECT_EQ(DecimalDigits(0.125f), (DecimalForm{false, "125", -3}));
  EXPECT_EQ(DecimalDigits(14.025f), (DecimalForm{false, "1402499961853027", -14}));
  EXPECT_EQ(DecimalDigits(-0.0f), (DecimalForm{false, "0", 0}));
  // 100001 / 2^16 = 1.5258941650390625 exactly: a tie at the 17th digit goes to even.
  EXPECT_EQ(DecimalDigits(100001.0f / 65536.0f), (DecimalForm{false, "1525894165039062", -15}));
}

TEST(DecimalDigits, MatchesAnExactExpansionForManyFloats) {
  std::mt19937 random(20240611);
  std::vector<Single> values;
  for (int i = 0; i < 200000; ++i) {
    uint32_t bits = static_cast<uint32_t>(random());
    if (((bits >> 23) & 0xFF) == 0xFF) continue;  // no infinities or NaNs
    values.push_back(std::bit_cast<Single>(bits));
  }
  // Ties at the 17th digit need an odd significand over a moderate power of two.
  for (uint32_t m = 100001; m < 100001 + 2000; m += 2) values.push_back(Single(m) / 65536.0f);
  for (uint32_t m = 1; m < 4000; ++m) values.push_back(Single(m) / 1024.0f);
  int failures = 0;
  for (Single value : values) {
    DecimalForm expected = ReferenceDigits(value);
    DecimalForm got = DecimalDigits(value);
    if (got != expected && ++failures <= 10) {
      ADD_FAILURE() << std::hexfloat << value << ": " << got.digits << "e" << got.exponent
                    << " expected " << expected.digits << "e" << expected.exponent;
    }
  }
  EXPECT_EQ(failures, 0);
}

// The program's fields over the values that reach them, against integer arithmetic on
// the reference digits: scale to m decimals, round half up, print with printf.
TEST(FormatField, MatchesIntegerRoundingOverTheProgramsRange) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> magnitude(0.0f, 20000.0f);
  struct Shape {
    int n, m;
  };
  const Shape shapes[] = {{3, 2}, {2, 2}, {3, 0}, {3, 3}};
  int failures = 0;
  for (int i = 0; i < 100000; ++i) {
    Single value = magnitude(random);
    if (i % 4 == 0) value /= 1000.0f;  // small values, inches and fractions
    if (i % 3 == 0) value = -value;
    DecimalForm ref = ReferenceDigits(value);
    uint64_t digits = std::stoull(ref.digits);
    for (const Shape& shape : shapes) {
      // value * 10^m, rounded half up on the 16-digit form.
      int shift = ref.exponent + shape.m;
      uint64_t scaled = digits;
      if (shift >= 0) {
        for (int s = 0; s < shift; ++s) scaled *= 10;
      } else if (shift >= -16) {
        uint64_t divisor = 1;
        for (int s = 0; s < -shift; ++s) divisor *= 10;
        scaled = (digits + divisor / 2) / divisor;
      } else {
        scaled = 0;  // below a tenth of the last decimal's unit
      }
      uint64_t unit = 1;
      for (int s = 0; s < shape.m; ++s) unit *= 10;
      std::string text = ref.negative ? "-" : "";
      text += std::to_string(scaled / unit);
      if (shape.m > 0) {
        std::string decimals = std::to_string(scaled % unit);
        text.append(1, '.').append(shape.m - decimals.size(), '0').append(decimals);
      }
      int width = shape.n + (shape.m > 0 ? 1 + shape.m : 0);
      std::string expected = static_cast<int>(text.size()) <= width
                                 ? std::string(width - text.size(), ' ').append(text)
                                 : std::string(1, '%').append(text);
      std::string got = FormatField(value, shape.n, shape.m > 0 ? 1 : 0, shape.m);
      if (got != expected && ++failures <= 10) {
        ADD_FAILURE() << std::hexfloat << value << " n=" << shape.n << " m=" << shape.m << ": ["
                      << got << "] expected [" << expected << "]";
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace vortelan
