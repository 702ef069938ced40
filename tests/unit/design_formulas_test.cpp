// Each design's lengths at the frequencies whose results are known, as whole feet
// and inches at two decimals.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "formulas/delta_loop.hpp"
#include "formulas/dipole.hpp"
#include "formulas/feet_inches.hpp"
#include "formulas/full_wave_loop.hpp"
#include "formulas/inverted_vee.hpp"
#include "formulas/vertical.hpp"
#include "formulas/yagi.hpp"
#include "numeric/fatal.hpp"

namespace vortelan {
namespace {

// "32 11.49": the whole feet and the inches at two decimals.
std::string Shown(Single length) {
  FeetInches split = SplitFeetInches(length);
  char text[64];
  std::snprintf(text, sizeof text, "%.0f %.2f", static_cast<double>(split.len_feet),
                static_cast<double>(split.len_inches));
  return text;
}

TEST(DipoleDesign, TotalAndArm) {
  struct Case {
    Single freq;
    const char* total;
    const char* arm;
  };
  const Case cases[] = {
      {1, "468 0.00", "234 0.00"},  {14.2f, "32 11.49", "16 5.75"}, {7.15f, "65 5.45", "32 8.73"},
      {28.5f, "16 5.05", "8 2.53"}, {1e8f, "0 0.00", "0 0.00"},     {3.4e38f, "0 0.00", "0 0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    DipoleLengths lengths = DipoleDesign(c.freq);
    EXPECT_EQ(Shown(lengths.total), c.total);
    EXPECT_EQ(Shown(lengths.arm), c.arm);
  }
  EXPECT_FLOAT_EQ(DipoleDesign(14.2f).total, 32.95775f);
}

TEST(YagiDesign, ElementsAndSpacing) {
  struct Case {
    Single freq;
    const char* driven;
    const char* reflector;
    const char* director;
    const char* spacing_min;
    const char* spacing_max;
  };
  const Case cases[] = {
      {1, "476 0.00", "501 0.00", "450 0.00", "140 4.80", "187 2.40"},
      {14.2f, "33 6.25", "35 3.38", "31 8.28", "9 10.65", "13 2.20"},
      {28.5f, "16 8.42", "17 6.95", "15 9.47", "4 11.12", "6 6.82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    YagiLengths lengths = YagiDesign(c.freq);
    EXPECT_EQ(Shown(lengths.driven), c.driven);
    EXPECT_EQ(Shown(lengths.reflector), c.reflector);
    EXPECT_EQ(Shown(lengths.director), c.director);
    EXPECT_EQ(Shown(lengths.spacing_min), c.spacing_min);
    EXPECT_EQ(Shown(lengths.spacing_max), c.spacing_max);
  }
}

TEST(YagiDesign, LowerSpacingConstantIsOneUlpAboveTheNearestSingle) {
  // With the single nearest 140.4 these would be 116 feet 12.00 and 129 feet 12.00.
  EXPECT_EQ(Shown(YagiDesign(1.2f).spacing_min), "117 0.00");
  EXPECT_EQ(Shown(YagiDesign(1.08f).spacing_min), "130 0.00");
}

TEST(InvertedVeeDesign, LegAndGroundDistance) {
  struct Case {
    Single freq;
    Single height;
    const char* leg;
    const char* ground;
  };
  const Case cases[] = {
      {14.2f, 10, "16 5.75", "13 1.17"}, {7.15f, 30, "32 8.73", "13 0.95"},
      {1, 234, "234 0.00", "0 0.00"},  // a squared distance of exactly 0 is no error
      {1, 0, "234 0.00", "234 0.00"},    {1, 100, "234 0.00", "211 6.67"},
      {1, -100, "234 0.00", "211 6.67"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.freq << " MHz, " << c.height << " ft");
    InvertedVeeLengths lengths = InvertedVeeDesign(c.freq, c.height);
    ASSERT_TRUE(lengths.reaches());
    EXPECT_EQ(Shown(lengths.leg), c.leg);
    EXPECT_EQ(Shown(lengths.ground), c.ground);
  }
  EXPECT_EQ(InvertedVeeDesign(1, 234).ground_squared, 0);
}

TEST(InvertedVeeDesign, HeightALegCannotReach) {
  for (Single height : {20.0f, -20.0f, 16.48f, 1.8e19f}) {
    SCOPED_TRACE(height);
    InvertedVeeLengths lengths = InvertedVeeDesign(14.2f, height);
    EXPECT_FALSE(lengths.reaches());
    EXPECT_EQ(Shown(lengths.leg), "16 5.75");
  }
}

TEST(InvertedVeeDesign, SquaredDistanceBeyondSingleIsAnOverflow) {
  for (Single height : {1.85e19f, -1.85e19f, 3.4e38f}) {
    SCOPED_TRACE(height);
    try {
      InvertedVeeDesign(14.2f, height);
      ADD_FAILURE() << "no overflow";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code, ErrorCode::kOverflow);
    }
  }
}

TEST(FullWaveLoopDesign, CircumferenceAndSides) {
  struct Case {
    Single freq;
    const char* circumference;
    const char* side4;
    const char* side3;
  };
  const Case cases[] = {
      {1, "1005 0.00", "251 3.00", "335 0.00"},
      {14.2f, "70 9.30", "17 8.32", "23 7.10"},
      {7.15f, "140 6.71", "35 1.68", "46 10.24"},
      {28.5f, "35 3.16", "8 9.79", "11 9.05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    FullWaveLoopLengths lengths = FullWaveLoopDesign(c.freq);
    EXPECT_EQ(Shown(lengths.circumference), c.circumference);
    EXPECT_EQ(Shown(lengths.side4), c.side4);
    EXPECT_EQ(Shown(lengths.side3), c.side3);
  }
}

TEST(FullWaveLoopDesign, CircumferenceReachesAThousandFeetUpTo1005) {
  FeetInches at = SplitFeetInches(FullWaveLoopDesign(1.005f).circumference);
  EXPECT_EQ(at.len_feet, 1000);
  EXPECT_EQ(at.len_inches, 0);
  FeetInches above =
      SplitFeetInches(FullWaveLoopDesign(std::nextafter(1.005f, 2.0f)).circumference);
  EXPECT_EQ(above.len_feet, 999);
  EXPECT_EQ(above.len_inches, 11.998046875f);
}

TEST(VerticalDesign, AntennaAndRadials) {
  struct Case {
    Single freq;
    const char* antenna;
    const char* radial;
  };
  const Case cases[] = {
      {1, "234 0.00", "240 0.00"},
      {14.2f, "16 5.75", "16 10.82"},
      {7.15f, "32 8.73", "33 6.80"},
      {28.5f, "8 2.53", "8 5.05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    VerticalLengths lengths = VerticalDesign(c.freq);
    EXPECT_EQ(Shown(lengths.antenna), c.antenna);
    EXPECT_EQ(Shown(lengths.radial), c.radial);
  }
}

TEST(DeltaLoopDesign, CircumferencesSidesAndSpacing) {
  struct Case {
    Single freq;
    const char* shown[8];  // in the order of the screen's lines
  };
  const Case cases[] = {
      {1,
       {"1005 0.00", "1050 0.00", "968 0.00", "335 0.00", "350 0.00", "322 8.00", "150 9.00",
        "201 0.00"}},
      {14.2f,
       {"70 9.30", "73 11.32", "68 2.03", "23 7.10", "24 7.77", "22 8.68", "10 7.39", "14 1.86"}},
      {28.5f,
       {"35 3.16", "36 10.11", "33 11.58", "11 9.05", "12 3.37", "11 3.86", "5 3.47", "7 0.63"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    DeltaLoopLengths l = DeltaLoopDesign(c.freq);
    const Single values[] = {l.driven_circumference,
                             l.reflector_circumference,
                             l.director_circumference,
                             l.driven_side,
                             l.reflector_side,
                             l.director_side,
                             l.spacing_min,
                             l.spacing_max};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Shown(values[i]), c.shown[i]) << "line " << i + 1;
  }
}

// Both triangles divide by the product f * 3, not the stored circumference: at 1.068 MHz
// a third of the circumference would show one hundredth of an inch more.
TEST(LoopDesigns, SideIsNotAThirdOfTheStoredCircumference) {
  const FullWaveLoopLengths loop = FullWaveLoopDesign(1.068f);
  const DeltaLoopLengths delta = DeltaLoopDesign(1.068f);
  const struct {
    const char* design;
    Single side;
    Single circumference;
  } cases[] = {
      {"full wave loop", loop.side3, loop.circumference},
      {"delta loop", delta.driven_side, delta.driven_circumference},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.design);
    EXPECT_EQ(Shown(c.side), "313 8.04");
    EXPECT_FLOAT_EQ(c.side, 313.67041f);
    EXPECT_EQ(Shown(Store(Widen<Extended>(c.circumference) / 3)), "313 8.05");
  }
}

TEST(DeltaLoopDesign, ReflectorReachesAThousandFeetUpTo105) {
  FeetInches at = SplitFeetInches(DeltaLoopDesign(1.05f).reflector_circumference);
  EXPECT_EQ(at.len_feet, 1000);
  EXPECT_EQ(at.len_inches, 0.0009765625f);
  FeetInches above =
      SplitFeetInches(DeltaLoopDesign(std::nextafter(1.05f, 2.0f)).reflector_circumference);
  EXPECT_EQ(above.len_feet, 999);
  EXPECT_EQ(above.len_inches, 11.9990234375f);
}

}  // namespace
}  // namespace vortelan
