// Each design's lengths at the frequencies whose results are known, as whole feet
// and inches at two decimals.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "designs/dipole_design.hpp"
#include "shell/design_frame.hpp"

namespace vortelan {
namespace {

// "32 11.49": the whole feet and the inches at two decimals.
std::string Shown(Single length) {
  FeetInches split = SplitFeetInches(length);
  char text[64];
  std::snprintf(text, sizeof text, "%.0f %.2f", static_cast<double>(split.LenFeet),
                static_cast<double>(split.LenInches));
  return text;
}

TEST(DipoleDesign, TotalAndArm) {
  struct Case {
    Single Freq;
    const char* total;
    const char* arm;
  };
  const Case cases[] = {
      {1, "468 0.00", "234 0.00"},  {14.2f, "32 11.49", "16 5.75"}, {7.15f, "65 5.45", "32 8.73"},
      {28.5f, "16 5.05", "8 2.53"}, {1e8f, "0 0.00", "0 0.00"},     {3.4e38f, "0 0.00", "0 0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Freq);
    DipoleLengths lengths = DipoleDesign(c.Freq);
    EXPECT_EQ(Shown(lengths.total), c.total);
    EXPECT_EQ(Shown(lengths.arm), c.arm);
  }
  EXPECT_FLOAT_EQ(DipoleDesign(14.2f).total, 32.95775f);
}

}  // namespace
}  // namespace vortelan
