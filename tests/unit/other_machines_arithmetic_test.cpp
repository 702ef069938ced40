// Every formula's stored results computed the way the machines without the x87 format
// compute them (double intermediates, and the software x87 format for the chains),
// against the x87's own results, here where both exist: the boundaries, a large seeded
// random sample of frequencies and heights, and the heights at which a first rounding
// of the inverted vee's difference of squares lands on a tie of the singles.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "formulas/delta_loop.hpp"
#include "formulas/dipole.hpp"
#include "formulas/feet_inches.hpp"
#include "formulas/full_wave_loop.hpp"
#include "formulas/inverted_vee.hpp"
#include "formulas/quad.hpp"
#include "formulas/vertical.hpp"
#include "formulas/yagi.hpp"
#include "numeric/fatal.hpp"

namespace vortelan {
namespace {

constexpr bool kHaveX87 = LDBL_MANT_DIG == 64;

template <typename Lengths>
using StoredBits = std::array<std::uint32_t, sizeof(Lengths) / sizeof(Single)>;

// A formula's stored results as bit patterns, or nothing when it raised "Overflow".
template <typename Formula>
auto Outcome(Formula formula) -> std::optional<StoredBits<decltype(formula())>> {
  try {
    return std::bit_cast<StoredBits<decltype(formula())>>(formula());
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code, ErrorCode::kOverflow);
    return std::nullopt;
  }
}

Single FromBits(std::uint32_t bits) { return std::bit_cast<Single>(bits); }

class Comparison {
 public:
  // formula(tag) computes with the intermediates of tag's type.
  template <typename Formula>
  void Expect(const char* name, Single freq, Single height, Formula formula) {
    auto x87 = Outcome([&] { return formula(static_cast<long double>(0)); });
    auto other = Outcome([&] { return formula(0.0); });
    ++formulas_;
    if (x87) singles_ += static_cast<long>(x87->size());
    if (x87 == other) return;
    ADD_FAILURE() << name << " differs at frequency " << std::hexfloat << freq << " height "
                  << height;
  }

  // Every formula of one frequency, and the feet-and-inches splits of its lengths.
  void Frequency(Single f) {
    Expect("dipole", f, 0, [f](auto real) { return DipoleDesign<decltype(real)>(f); });
    Expect("yagi", f, 0, [f](auto real) { return YagiDesign<decltype(real)>(f); });
    Expect("full-wave loop", f, 0,
           [f](auto real) { return FullWaveLoopDesign<decltype(real)>(f); });
    Expect("vertical", f, 0, [f](auto real) { return VerticalDesign<decltype(real)>(f); });
    Expect("delta loop", f, 0, [f](auto real) { return DeltaLoopDesign<decltype(real)>(f); });
    Expect("quad", f, 0, [f](auto real) { return QuadDesign<decltype(real)>(f); });
    Split(f);
    if (f >= 1) {
      for (Single length : std::bit_cast<std::array<Single, 8>>(DeltaLoopDesign(f))) {
        Split(length);
      }
      for (Single length : std::bit_cast<std::array<Single, 5>>(YagiDesign(f))) Split(length);
    }
    try {
      for (Single length : std::bit_cast<std::array<Single, 8>>(QuadDesign(f))) Split(length);
    } catch (const FatalError&) {
      // The overflow itself is compared above.
    }
  }

  void Split(Single length) {
    Expect("feet and inches", length, 0,
           [length](auto real) { return SplitFeetInches<decltype(real)>(length); });
    Expect("quad feet and inches", length, 0,
           [length](auto real) { return QuadSplit<decltype(real)>(length); });
  }

  void Vee(Single f, Single height) {
    Expect("inverted vee", f, height,
           [f, height](auto real) { return InvertedVeeDesign<decltype(real)>(f, height); });
  }

  long formulas() const { return formulas_; }
  long singles() const { return singles_; }

 private:
  long formulas_ = 0;  // evaluations of one formula
  long singles_ = 0;   // the stored values among their results
};

// Each boundary with its neighbours a few units in the last place either side.
std::vector<Single> AroundBoundaries() {
  std::vector<Single> centres = {1.0f,    1.005f, 1.05f,    1.068f,   1.08f,   1.2f,        7.15f,
                                 14.025f, 14.2f,  14.25f,   28.5f,    39.0f,   1e8f,        1e30f,
                                 FLT_MAX, 0.258f, 7.6e-37f, 3.0e-36f, FLT_MIN, FLT_TRUE_MIN};
  // The powers of two, where the quotients' exponents step.
  for (int e = -149; e < 128; ++e) centres.push_back(std::ldexp(1.0f, e));
  std::vector<Single> out;
  for (Single c : centres) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(c);
    for (std::uint32_t d = 0; d <= 4; ++d) {
      if (bits + d <= 0x7F7FFFFFu) out.push_back(FromBits(bits + d));
      if (bits > d) out.push_back(FromBits(bits - d));
    }
  }
  return out;
}

// Pairs found by a search for heights whose square, taken from the leg's, leaves a
// difference that needs more than 53 bits and whose first rounding lands on (or right
// beside) a tie between two singles. A: double intermediates would store another
// single than the x87. B: the x87's own double rounding differs from the exact
// difference's single, so a 113-bit long double would store another single.
struct HardPair {
  char kind;
  Single freq;
  Single height;
};
constexpr HardPair kHardPairs[] = {
    {'A', 0x1.45f51ep+4f, 0x1.d5d354p-11f}, {'A', 0x1.2cf774p+3f, 0x1.01cc82p-10f},
    {'A', 0x1.0ae536p+2f, 0x1.71ae8p-7f},   {'A', 0x1.27b414p+4f, 0x1.9c2dfap-13f},
    {'A', 0x1.3ea1b8p+4f, 0x1.7fd568p-11f}, {'B', 0x1.f9d7e8p+2f, 0x1.07e0f4p-17f},
    {'B', 0x1.d783eap+3f, 0x1.816ap-15f},   {'B', 0x1.0a719p+3f, 0x1.87ec68p-10f},
    {'B', 0x1.18ecb8p+3f, 0x1.0de758p-10f}, {'B', 0x1.3799c4p+2f, 0x1.007fep-13f},
};

#ifdef __SIZEOF_FLOAT128__
__extension__ using Binary128 = __float128;
#endif

// The pairs are hard: the plain formats that the software one replaces store other
// singles there, and the software one stores the x87's.
TEST(OtherMachinesArithmetic, HardPairsNeedTheX87Format) {
  if (!kHaveX87) GTEST_SKIP() << "needs the x87 to compare with";
  for (const HardPair& pair : kHardPairs) {
    SCOPED_TRACE(::testing::Message()
                 << pair.kind << " " << std::hexfloat << pair.freq << " " << pair.height);
    const Single leg = InvertedVeeDesign(pair.freq, pair.height).leg;
    const Single x87 = InvertedVeeDesign(pair.freq, pair.height).ground_squared;
    if (pair.kind == 'A') {
      const double l = Widen<double>(leg), h = Widen<double>(pair.height);
      EXPECT_NE(static_cast<Single>(l * l - h * h), x87);
    }
#ifdef __SIZEOF_FLOAT128__
    if (pair.kind == 'B') {
      const Binary128 l = Widen<Binary128>(leg), h = Widen<Binary128>(pair.height);
      EXPECT_NE(static_cast<Single>(l * l - h * h), x87);
    }
#endif
    EXPECT_EQ(InvertedVeeDesign<double>(pair.freq, pair.height).ground_squared, x87);
  }
}

TEST(OtherMachinesArithmetic, EveryFormulaStoresTheX87Results) {
  if (!kHaveX87) GTEST_SKIP() << "needs the x87 to compare with";
  Comparison comparison;
  std::mt19937 rng(20261230);
  auto random_single = [&rng] {  // uniform over the bit patterns: every exponent alike
    return FromBits(std::uniform_int_distribution<std::uint32_t>(1, 0x7F7FFFFFu)(rng));
  };
  std::uniform_real_distribution<Single> band(1.0f, 60.0f);
  auto at_least_1 = [](std::mt19937& r) {
    return FromBits(std::uniform_int_distribution<std::uint32_t>(0x3F800000u, 0x7F7FFFFFu)(r));
  };

  for (Single f : AroundBoundaries()) comparison.Frequency(f);
  for (int i = 0; i < 100000; ++i) {
    comparison.Frequency(band(rng));
    comparison.Frequency(random_single());
  }

  // The vee: heights from everywhere, near the leg (the difference cancels), far below
  // it (the difference needs many bits), and the boundaries of both.
  for (const HardPair& pair : kHardPairs) comparison.Vee(pair.freq, pair.height);
  const Single heights[] = {0, -0.0f, 1, 10, 30, 100, -100, 234, 1.84e19f, -1.84e19f, FLT_MAX};
  for (Single f : AroundBoundaries()) {
    if (f < 1) continue;
    for (Single h : heights) comparison.Vee(f, h);
  }
  for (int i = 0; i < 100000; ++i) {
    const Single f = i % 2 ? band(rng) : at_least_1(rng);
    const Single leg = InvertedVeeDesign(f, 0).leg;
    const Single random = random_single();
    comparison.Vee(f, i % 3 ? random : -random);
    const int below = std::uniform_int_distribution<int>(0, 60)(rng);
    comparison.Vee(
        f, leg * (1 - std::ldexp(std::uniform_real_distribution<Single>(0, 1)(rng), -below)));
    comparison.Vee(f, std::ldexp(leg, -below) * std::uniform_real_distribution<Single>(1, 2)(rng));
  }

  std::printf("%ld formula evaluations, %ld stored singles: the same both ways\n",
              comparison.formulas(), comparison.singles());
}

}  // namespace
}  // namespace vortelan
