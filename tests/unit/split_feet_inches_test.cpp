#include <gtest/gtest.h>

#include "formulas/feet_inches.hpp"

namespace vortelan {
namespace {

TEST(SplitFeetInches, WholeFeetOfTheMagnitudeAndSignedInches) {
  struct Case {
    Single length;
    Single feet;
    Single inches;
  };
  const Case cases[] = {
      {33.5f, 33, 6},  {0.25f, 0, 3}, {0, 0, 0},
      {-2.5f, 2, -6},  // the sign goes with the inches, the feet stay whole and positive
      {-0.25f, 0, -3}, {468, 468, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    FeetInches split = SplitFeetInches(c.length);
    EXPECT_EQ(split.len_feet, c.feet);
    EXPECT_EQ(split.len_inches, c.inches);
  }
}

TEST(SplitFeetInches, InchesAreNotRoundedHere) {
  FeetInches split = SplitFeetInches(468 / 14.025f);
  EXPECT_EQ(split.len_feet, 33);
  EXPECT_NEAR(split.len_inches, 4.4278, 0.0001);
}

TEST(SplitFeetInches, JustUnderAWholeFootStaysInTheFootBelow) {
  // 468 / 39.000004 lies just under 12 feet: 11 feet and nearly 12 inches, no carry.
  FeetInches split = SplitFeetInches(Store(468 / Widen<Extended>(39.000004f)));
  EXPECT_EQ(split.len_feet, 11);
  EXPECT_NEAR(split.len_inches, 11.99998, 0.000005);
  EXPECT_LT(split.len_inches, 12);
}

TEST(SplitFeetInches, TwelveTimesTheLengthIsStoredBeforeTheSplit) {
  // 12 x (1 + 2^-23) is 12 + 1.5 x 2^-20, a tie that single precision rounds to even,
  // 12 + 2^-19.
  FeetInches split = SplitFeetInches(1 + 0x1p-23f);
  EXPECT_EQ(split.len_feet, 1);
  EXPECT_EQ(split.len_inches, 0x1p-19f);
}

}  // namespace
}  // namespace vortelan
