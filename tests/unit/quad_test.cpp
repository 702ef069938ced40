#include "formulas/quad.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vortelan {
namespace {

// Feet and hundredths of an inch, as the report shows them.
struct Shown {
  int feet;
  int hundredths;
};

Shown Show(Single length) {
  QuadLength split = QuadSplit(length);
  return {static_cast<int>(split.feet), static_cast<int>(std::lround(split.inches * 100))};
}

void ExpectShown(Single length, Shown expected, const char* name) {
  Shown got = Show(length);
  EXPECT_EQ(got.feet, expected.feet) << name << " = " << length;
  EXPECT_EQ(got.hundredths, expected.hundredths) << name << " = " << length;
}

TEST(QuadLengths, ResultsInFeetAndInchesForTheReferenceFrequencies) {
  struct Case {
    Single freq;
    Shown refl_side, refl_wire, refl_drill, driven_side, driven_wire, driven_drill, boom;
  };
  const Case cases[] = {
      {14.25f, {18, 126}, {72, 505}, {12, 962}, {17, 736}, {70, 547}, {12, 546}, {8, 336}},
      {7.15f, {36, 100}, {144, 402}, {25, 618}, {35, 125}, {140, 503}, {24, 987}, {16, 604}},
      {28.5f, {9, 63}, {36, 252}, {6, 481}, {8, 968}, {35, 273}, {6, 273}, {4, 168}},
      {1.0f, {258, 0}, {1032, 0}, {182, 520}, {251, 0}, {1004, 0}, {177, 580}, {118, 0}},
      {144.2f, {1, 947}, {7, 188}, {1, 318}, {1, 888}, {6, 1155}, {1, 276}, {0, 981}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    QuadLengths d = QuadDesign(c.freq);
    EXPECT_EQ(d.quad_freq, c.freq);
    ExpectShown(d.refl_side, c.refl_side, "refl_side");
    ExpectShown(d.refl_wire, c.refl_wire, "refl_wire");
    ExpectShown(d.refl_drill, c.refl_drill, "refl_drill");
    ExpectShown(d.driven_side, c.driven_side, "driven_side");
    ExpectShown(d.driven_wire, c.driven_wire, "driven_wire");
    ExpectShown(d.driven_drill, c.driven_drill, "driven_drill");
    ExpectShown(d.boom_len, c.boom, "boom_len");
  }
  // 36.0839157 feet: 100.699 hundredths, truncated where rounding would give 1.01.
  EXPECT_FLOAT_EQ(QuadDesign(7.15f).refl_side, 36.0839157f);
}

// An independent computation in double: division and square root of singles rounded
// once in double and once more to single give the correctly rounded single.
TEST(QuadLengths, AgreesWithAnIndependentComputationAcrossTheRange) {
  auto single = [](double x) { return static_cast<float>(x); };
  auto wide = [](float x) { return static_cast<double>(x); };
  for (double f = 1e-3; f < 1e7; f *= 1.0137) {
    Single freq = single(f);
    QuadLengths d = QuadDesign(freq);
    float refl = single(258.0 / wide(freq)), driven = single(251.0 / wide(freq));
    ASSERT_EQ(d.refl_side, refl) << freq;
    ASSERT_EQ(d.refl_wire, 4 * refl) << freq;
    ASSERT_EQ(d.refl_drill, single(std::sqrt(wide(refl) * wide(refl) / 2))) << freq;
    ASSERT_EQ(d.driven_side, driven) << freq;
    ASSERT_EQ(d.driven_wire, 4 * driven) << freq;
    ASSERT_EQ(d.driven_drill, single(std::sqrt(wide(driven) * wide(driven) / 2))) << freq;
    ASSERT_EQ(d.boom_len, single(118.0 / wide(freq))) << freq;
  }
}

TEST(QuadLengths, TinyFrequenciesOverflowWhenAResultIsStored) {
  // The reflector's wire is the first result past the single range (about 3.03E-36).
  EXPECT_NO_THROW(QuadDesign(3.1e-36f));
  for (Single freq : {3.0e-36f, 7.0e-37f, 1e-45f}) {
    SCOPED_TRACE(freq);
    try {
      QuadDesign(freq);
      ADD_FAILURE() << "no overflow";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code, ErrorCode::kOverflow);
    }
  }
  // At the top of the single range every result is far below the normal range's floor.
  QuadLengths top = QuadDesign(3.4e38f);
  EXPECT_GE(top.boom_len, 1.17549435e-38f);
}

TEST(QuadSplit, TruncatesFeetAndHundredthsOfAnInch) {
  struct Case {
    Single length;
    Single feet;
    int hundredths;
  };
  const Case cases[] = {
      {36.0839157f, 36, 100},                   // 100.699 hundredths: not 1.01
      {std::nextafter(12.0f, 0.0f), 11, 1199},  // just below 12 feet: 11.99, never 12.00
      {std::nextafter(1.0f, 0.0f), 0, 1199},
      {0.25f, 0, 300},
      {0.0f, 0, 0},
      {1032.0f, 1032, 0},
      {2.58e38f, 2.58e38f, 0},  // no fraction left at this size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    QuadLength split = QuadSplit(c.length);
    EXPECT_EQ(split.feet, c.feet);
    // The inches are the single nearest the whole hundredths, for the template to show.
    EXPECT_EQ(split.inches, static_cast<Single>(c.hundredths / 100.0L));
  }
}

TEST(QuadSplit, InchesAreTheLengthsFractionCutToHundredths) {
  for (Single length = 0.01f; length < 20000; length *= 1.0071f) {
    QuadLength split = QuadSplit(length);
    long double hundredths = std::round(Widen<Extended>(split.inches) * 100.0L);
    long double shown = Widen<Extended>(split.feet) + hundredths / 1200;
    ASSERT_LE(shown, length) << length;
    ASSERT_GT(shown + 1.0L / 1200, length) << length;
    ASSERT_LE(hundredths, 1199) << length;
  }
}

}  // namespace
}  // namespace vortelan
