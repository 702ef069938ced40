#include "numeric/number_read.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace vortelan {
namespace {

struct NumberCase {
  std::string line;
  ReadStatus status;
  Single value;  // compared bit for bit when the status is kOk
};

constexpr ReadStatus kOk = ReadStatus::kOk;
constexpr ReadStatus kRefused = ReadStatus::kRefused;
constexpr ReadStatus kOverflow = ReadStatus::kOverflow;
constexpr ReadStatus kMismatch = ReadStatus::kTypeMismatch;

const Single k715 = std::bit_cast<Single>(uint32_t{0x40E4CCCD});

TEST(ReadNumber, TypedLinesAndTheirOutcomes) {
  const NumberCase cases[] = {
      // Empty and blank lines read as 0.
      {"", kOk, 0},
      {"     ", kOk, 0},
      {".", kOk, 0},
      {"-", kOk, 0},
      // One value written many ways.
      {"7.15", kOk, k715},
      {" +7.15 ", kOk, k715},
      {"715E-2", kOk, k715},
      {"715e-2", kOk, k715},
      {"71.5D-1", kOk, k715},
      {"0.715d1", kOk, k715},
      {"7.15!", kOk, k715},
      {"7.15#", kOk, k715},
      {"7 . 15", kOk, k715},
      {"7 1 5 E - 2", kOk, k715},
      // Spaces pass anywhere inside the decimal form.
      {"1 000", kOk, 1000},
      {"- 7 . 5", kOk, -7.5f},
      {".5", kOk, 0.5f},
      {"5.", kOk, 5},
      {"7E", kOk, 7},
      {"7E+", kOk, 7},
      {"0000000000000000000000001.5", kOk, 1.5f},
      // Whatever cannot continue the number refuses the line.
      {"7.15 MHZ", kRefused, 0},
      {"7,15", kRefused, 0},
      {"1,5", kRefused, 0},
      {"7.1.5", kRefused, 0},
      {"7-", kRefused, 0},
      {"\"7\"", kRefused, 0},
      {"7 7E", kOk, 77},
      {"7E1 0", kOk, 7e10f},
      {"MHZ", kRefused, 0},
      {"7 %", kRefused, 0},
      {"7%%", kRefused, 0},
      // Too large for a double, or for a single once rounded; too small gives 0.
      {"1E39", kOverflow, 0},
      {"-1E39", kOverflow, 0},
      {"1E400", kOverflow, 0},
      {"1E999999999999999999999", kOverflow, 0},
      {"3.4028235E38", kOk, FLT_MAX},
      {"3.40282356E38", kOk, FLT_MAX},
      {"3.4028236E38", kOverflow, 0},
      {"1E-50", kOk, 0},
      {"1E-45", kOk, std::bit_cast<Single>(uint32_t{1})},  // the smallest subnormal single
      // 2^-150 lies halfway between 0 and the smallest single, 2^128 - 2^103 halfway between
      // the largest single and infinity: these round to them as doubles, then to even as
      // singles, where a direct rounding would go the other way.
      {"7.0064923216240855E-46", kOk, 0},
      {"3.4028235677973365E38", kOverflow, 0},
      {"-1E-50", kOk, 0},
      {"1E-99999999999", kOk, 0},
      {"0E99999999", kOk, 0},
      {"1E39 MHZ", kOverflow, 0},
      // Only the first 18 significant digits count, yet every digit places the point.
      // 1 + 2^-24 lies halfway between two singles. The 19th and 20th digits here would
      // lift the double above it; a direct rounding to single would go up.
      {"1.0000000596046448865", kOk, 1.0f},
      {"1.00000005960464478", kOk, 1.0f},
      {"1.000000059604645", kOk, std::nextafter(1.0f, 2.0f)},
      {"1234567890123456789012", kOk, static_cast<Single>(1.23456789012345678e21)},
      {"0.00000000000000000000123456789012345678999", kOk,
       static_cast<Single>(1.23456789012345678e-21)},
      // Radix forms: 16-bit signed up to 65535, 32-bit signed beyond, refused past 32 bits.
      {"&H10", kOk, 16},
      {"&h1f", kOk, 31},
      {"&17", kOk, 15},
      {"&O17", kOk, 15},
      {"&o17", kOk, 15},
      {"  &HFFFF  ", kOk, -1},
      {"&H7FFF", kOk, 32767},
      {"&H8000", kOk, -32768},
      {"&H10000", kOk, 65536},
      {"&HFFFFFFFF", kOk, -1},
      {"&H80000000", kOk, -2147483648.0f},
      {"&H-10", kOk, -16},
      {"&-17", kOk, -15},
      {"&H-80000000", kOk, -2147483648.0f},
      {"&H-80000001", kOverflow, 0},
      {"&H100000000", kOverflow, 0},
      {"&H123456789ABCDEF0123", kOverflow, 0},
      {"&H", kOk, 0},
      {"&H 10", kRefused, 0},
      {"&O8", kRefused, 0},
      {"&HG", kRefused, 0},
      {"&H1.5", kRefused, 0},
      // Type marks and their conditions.
      {"7%", kOk, 7},
      {"7% ", kOk, 7},
      {"-32768%", kOk, -32768},
      {"32767%", kOk, 32767},
      {"32768%", kMismatch, 0},
      {"7.5%", kMismatch, 0},
      {"7.0%", kMismatch, 0},
      {"7E0%", kMismatch, 0},
      {"2147483647&", kOk, 2147483647.0f},
      {"-2147483648&", kOk, -2147483648.0f},
      {"2147483648&", kMismatch, 0},
      {"12345678901234567890&", kMismatch, 0},
      {"&HFFFF%", kOk, -1},
      {"&H10000%", kMismatch, 0},
      {"&H10000&", kOk, 65536},
      {"7.5% x", kMismatch, 0},
      {"1E39%", kOverflow, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    NumberReading reading = ReadNumber(c.line);
    EXPECT_EQ(reading.status, c.status);
    if (c.status == kOk && reading.status == kOk) {
      EXPECT_EQ(std::bit_cast<uint32_t>(reading.value), std::bit_cast<uint32_t>(c.value))
          << reading.value << " vs " << c.value;
    }
  }
}

struct TextCase {
  std::string line;
  ReadStatus status;
  std::string text;
};

TEST(ReadText, TypedLinesAndTheirOutcomes) {
  const TextCase cases[] = {
      {"", kOk, ""},
      {"    ", kOk, ""},
      {"  hello  ", kOk, "hello"},
      {"Mixed Case words", kOk, "Mixed Case words"},
      {"A,B", kRefused, ""},
      {"A, ", kRefused, ""},
      {"\"A,B\"", kOk, "A,B"},
      {"  \" spaced \"   ", kOk, " spaced "},
      {"\"\"", kOk, ""},
      {"\"no closing quote ", kOk, "no closing quote "},
      {"\"A\" x", kRefused, ""},
      {"\"A\",B", kRefused, ""},
      {"a\"b", kOk, "a\"b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    TextReading reading = ReadText(c.line);
    EXPECT_EQ(reading.status, c.status);
    if (c.status == kOk) {
      EXPECT_EQ(reading.text, c.text);
    }
  }
}

}  // namespace
}  // namespace vortelan
