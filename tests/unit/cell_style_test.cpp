#include "platform/cell_style.hpp"

#include <gtest/gtest.h>

namespace vortelan {
namespace {

TEST(CellStyle, PcColoursMapToAnsiColours) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(CellStyle, BrightnessBlinkAndBackgroundByWhatTheTerminalHas) {
  const ColourSupport k256{256, false}, k16{16, false}, k8{8, false}, kNone{0, false},
      kNoColor{256, true};
  const struct {
    const char* what;
    Cell cell;
    ColourSupport support;
    CellStyle style;
  } cases[] = {
      {"yellow on 256 colours", {'A', 14, 0, false}, k256, {11, 0, false, false, false}},
      {"light red on 16", {'A', 12, 0, false}, k16, {9, 0, false, false, false}},
      {"light cyan blinking", {'9', 11, 0, true}, k16, {14, 0, false, true, false}},
      {"yellow on 8 colours is bold brown", {'A', 14, 0, false}, k8, {3, 0, true, false, false}},
      {"grey on 8 colours", {'A', 7, 0, false}, k8, {7, 0, false, false, false}},
      {"blue background", {'A', 15, 1, false}, k16, {15, 4, false, false, false}},
      {"NO_COLOR: bright as bold", {'A', 15, 0, true}, kNoColor, {-1, -1, true, true, false}},
      {"NO_COLOR: plain", {'A', 2, 0, false}, kNoColor, {-1, -1, false, false, false}},
      {"no colours: a background as reverse",
       {'A', 0, 7, false},
       kNone,
       {-1, -1, false, false, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(StyleOf(c.cell, c.support), c.style) << c.what;
}

TEST(CellStyle, LineDrawingStandsInOutsideUtf8) {
  EXPECT_EQ(AcsStandIn(177), 'a');  // the entry fields' shade
  EXPECT_EQ(AcsStandIn(196), 'q');
  EXPECT_EQ(AcsStandIn(201), 'l');
  EXPECT_EQ(AcsStandIn(248), 'f');
  EXPECT_EQ(AcsStandIn(130), 0);  // no stand-in: shown as '?'
}

}  // namespace
}  // namespace vortelan
