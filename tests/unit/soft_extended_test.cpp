// The software extended format against the x87 itself: every operation and every
// rounding to a single, bit for bit, on operands chosen to reach the roundings' hard
// cases (ties, long carries, cancellations, sticky bits far below the significand).

#include "numeric/soft_extended.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

namespace vortelan {
namespace {

constexpr bool kHaveX87 = LDBL_MANT_DIG == 64;
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

long double ToX87(const SoftExtended& x) {
  long double magnitude = std::ldexp(static_cast<long double>(x.significand()), x.exponent());
  return x.negative() ? -magnitude : magnitude;
}

SoftExtended FromX87(long double x) {
  int exponent = 0;
  long double fraction = std::frexp(std::fabs(x), &exponent);
  auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return SoftExtended(std::signbit(x), significand, exponent - 64);
}

// Same value and, for zeros, the same sign.
::testing::AssertionResult SameX87(long double expected, const SoftExtended& got) {
  long double value = ToX87(got);
  if (value == expected && std::signbit(value) == std::signbit(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "x87 " << static_cast<double>(expected) << " ("
                                       << std::hexfloat << expected << "), software " << value;
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  // Significands with a random number of low bits cleared, so that exact sums land on
  // ties and on carries through every bit.
  std::uint64_t Significand() {
    std::uint64_t bits = rng_() | kTopBit;
    int cleared = static_cast<int>(rng_() % 64);
    if (rng_() % 2) bits &= ~((std::uint64_t{1} << cleared) - 1);
    if (rng_() % 8 == 0) bits = kTopBit | ((std::uint64_t{1} << cleared) - 1);  // 1000..0111
    return bits;
  }
  long double Value(int exponent) {
    long double v = std::ldexp(static_cast<long double>(Significand()), exponent - 63);
    return rng_() % 2 ? -v : v;
  }
  int Exponent(int low, int high) {
    return low + static_cast<int>(rng_() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::mt19937_64 rng_;
};

TEST(SoftExtended, HoldsSinglesExactly) {
  const float cases[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -2.5f,
                         14.2f,
                         FLT_MAX,
                         FLT_MIN,
                         FLT_TRUE_MIN,
                         -FLT_TRUE_MIN * 3,
                         std::nextafter(FLT_MIN, 0.0f)};
  for (float f : cases) {
    SCOPED_TRACE(f);
    SoftExtended x(f);
    EXPECT_EQ(std::signbit(static_cast<float>(x)), std::signbit(f));
    EXPECT_EQ(static_cast<float>(x), f);
    EXPECT_EQ(ToX87(x), static_cast<long double>(f));
  }
}

TEST(SoftExtended, SumsDifferencesAndProductsAreTheX87s) {
  if (!kHaveX87) GTEST_SKIP() << "needs the x87 to compare with";
  Operands operands(15);
  for (int i = 0; i < 300000; ++i) {
    int exponent = operands.Exponent(-300, 300);
    // Mostly near gaps, where the sticky bit and the cancellations matter; some far.
    int gap = i % 4 == 0 ? operands.Exponent(0, 400) : operands.Exponent(0, 70);
    long double a = operands.Value(exponent);
    long double b = operands.Value(exponent - gap);
    if (i % 2) std::swap(a, b);
    SCOPED_TRACE(::testing::Message() << std::hexfloat << a << " and " << b);
    ASSERT_TRUE(SameX87(a + b, FromX87(a) + FromX87(b)));
    ASSERT_TRUE(SameX87(a - b, FromX87(a) - FromX87(b)));
    ASSERT_TRUE(SameX87(a * b, FromX87(a) * FromX87(b)));
  }
}

TEST(SoftExtended, ZerosAndExactCancellation) {
  if (!kHaveX87) GTEST_SKIP() << "needs the x87 to compare with";
  const long double values[] = {0.0L, -0.0L, 1.0L, -1.0L, 0x1.fffffffffffffffep10L};
  for (long double a : values) {
    for (long double b : values) {
      SCOPED_TRACE(::testing::Message() << a << " and " << b);
      EXPECT_TRUE(SameX87(a + b, FromX87(a) + FromX87(b)));
      EXPECT_TRUE(SameX87(a - b, FromX87(a) - FromX87(b)));
      EXPECT_TRUE(SameX87(a * b, FromX87(a) * FromX87(b)));
    }
  }
}

TEST(SoftExtended, RoundsToSinglesAsTheX87Does) {
  if (!kHaveX87) GTEST_SKIP() << "needs the x87 to compare with";
  Operands operands(1500);
  // From below the smallest subnormal single to beyond the largest single.
  for (int i = 0; i < 300000; ++i) {
    long double x = operands.Value(operands.Exponent(-152, 129));
    SCOPED_TRACE(::testing::Message() << std::hexfloat << x);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(FromX87(x))),
              std::bit_cast<std::uint32_t>(static_cast<float>(x)));
  }
  // The boundaries themselves: the overflow threshold, the subnormal ties, half the
  // smallest subnormal.
  const long double edges[] = {0x1.fffffe8p127L,           0x1.fffffe7fffffffffep127L,
                               0x1.fffffefffffffffep127L,  0x1p-150L,
                               0x1.0000000000000002p-150L, 0x1.8p-149L,
                               0x1.fffffcp-127L,           0x1p128L};
  for (long double x : edges) {
    for (long double signed_x : {x, -x}) {
      SCOPED_TRACE(::testing::Message() << std::hexfloat << signed_x);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(FromX87(signed_x))),
                std::bit_cast<std::uint32_t>(static_cast<float>(signed_x)));
    }
  }
}

}  // namespace
}  // namespace vortelan
