#include "commands/watch_panel.hpp"

#include <gtest/gtest.h>

namespace vortelan::commands {
namespace {

WatchFigures Dipole() {
  WatchFigures figures;
  figures.version = "1.0.45";
  figures.freq_mhz = 14.2;
  figures.low_mhz = 12.78;
  figures.high_mhz = 15.62;
  figures.resonance_mhz = 14.576;
  figures.swr_at_resonance = 1.4213;
  figures.cut = "add 5.2 in (132 mm) at each end";
  figures.swr = {9, 5, 3, 2, 1.4, 1, 1.5, 2.5, 4, 6};
  return figures;
}

TEST(WatchPanel, SaysTheResonanceItsOffsetTheSwrAndTheCut) {
  EXPECT_EQ(WatchPanelLines(Dipole(), true),
            (std::vector<std::string>{
                "NanoVNA 1.0.45, 12.78 to 15.62 MHz; q quits",
                "Resonance   14.5760 MHz, +376 kHz (+2.65 %) from 14.2 MHz",
                "SWR there   1.42",
                "Cut         add 5.2 in (132 mm) at each end",
                "SWR 1 to 5  ██▅▃▂▁▂▄▆█",
                "                 ▲ 14.2 MHz",
                "",
            }));
  WatchFigures none = Dipole();
  none.resonance_mhz.reset();
  none.cut.clear();
  none.note = "the reactance does not cross zero: sweep higher";
  std::vector<std::string> lines = WatchPanelLines(none, false);
  EXPECT_EQ(lines[1], "Resonance   not in the sweep");
  EXPECT_EQ(lines[3], "Cut         -");
  EXPECT_EQ(lines[4], "SWR 1 to 5  @@+-._.=*@");
  EXPECT_EQ(lines[5], "                 ^ 14.2 MHz");
  EXPECT_EQ(lines[6], none.note);
}

// Under FREQ's cell, its label on the side with room; nothing for a FREQ off the sweep.
TEST(WatchPanel, TheMarkSitsUnderFreqsCell) {
  struct Case {
    double freq_mhz;
    int points;
    std::string mark;
  };
  const Case cases[] = {
      {12.78, 60, std::string(12, ' ') + "^ 12.78 MHz"},
      {14.2, 60, std::string(12 + 30, ' ') + "^ 14.2 MHz"},
      {15.62, 60, std::string(12 + 59 - 10, ' ') + "15.62 MHz ^"},
      {15.62, 10, std::string(12 + 9, ' ') + "^ 15.62 MHz"},
      {12.5, 60, ""},
      {16, 60, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq_mhz << " MHz, " << c.points << " points");
    WatchFigures figures = Dipole();
    figures.freq_mhz = c.freq_mhz;
    figures.swr.assign(static_cast<std::size_t>(c.points), 3.0);
    const std::vector<std::string> lines = WatchPanelLines(figures, false);
    EXPECT_EQ(lines[5], c.mark);
    EXPECT_LE(lines[5].size(), 72u);
  }
}

TEST(WatchPanel, TheCurveKeepsEachCellsLeastSwr) {
  // 1000 points in 60 cells: a narrow dip still shows in its cell.
  std::vector<double> swr(1000, 9.0);
  swr[500] = 1.0;
  std::string curve = SwrCurve(swr, 60, false);
  EXPECT_EQ(curve, std::string(30, '@') + "_" + std::string(29, '@'));
}

TEST(WatchPanel, RedrawGoesBackOverThePanelOnATerminalOnly) {
  EXPECT_EQ(PanelRedraw(0, {"a", "b"}, true), "\x1b[2Ka\n\x1b[2Kb\n");
  EXPECT_EQ(PanelRedraw(2, {"c", "d"}, true), "\r\x1b[2A\x1b[2Kc\n\x1b[2Kd\n");
  EXPECT_EQ(PanelRedraw(3, {"e"}, true), "\r\x1b[3A\x1b[2Ke\n\x1b[2K\n\x1b[2K\n");
  EXPECT_EQ(PanelRedraw(2, {"c", "d"}, false), "c\nd\n\n");
}

}  // namespace
}  // namespace vortelan::commands
