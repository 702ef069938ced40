#include "check/report/compare_table.hpp"

#include <gtest/gtest.h>

namespace vortelan {
namespace {

TEST(CompareTable, ColumnsAlignAndAFailedRowSaysWhyInPlaceOfItsNumbers) {
  std::vector<CompareRow> rows = {
      {.design = "dipole",
       .span_m = 10.1234,
       .top_m = 10,
       .offset_percent = 2.514,
       .swr = 1.416,
       .trimmed_swr = 1.384,
       .bandwidth = {Bandwidth::Kind::kInside, 612.4},
       .gain_dbi = 7.126,
       .elevation_deg = 28.4},
      {.design = "loop triangle", .failure = "the wire is too thick for the thin-wire model"},
      {.design = "yagi",
       .span_m = 10.6,
       .top_m = 10,
       .offset_percent = -0.004,
       .swr = 12.5,
       .bandwidth = {Bandwidth::Kind::kNone, 0},
       .gain_dbi = 11.31,
       .elevation_deg = 24,
       .front_to_back_db = 21.75},
      {.design = "vertical",
       .span_m = 10.44,
       .top_m = 15.2,
       .offset_percent = 4.3,
       .swr = 1.2,
       .trimmed_swr = 1.1,
       .bandwidth = {Bandwidth::Kind::kBeyond, 2840}},
  };
  EXPECT_EQ(FormatCompareTable(rows),
            "design          span    top  offset       SWR      SWR    2:1   gain  elev   F/B\n"
            "                   m      m       %  designed  trimmed    kHz    dBi   deg    dB\n"
            "dipole         10.12  10.00   +2.51      1.42     1.38    612   7.13    28     -\n"
            "loop triangle  failed: the wire is too thick for the thin-wire model\n"
            "yagi           10.60  10.00    0.00     12.50        -   none  11.31    24  21.8\n"
            "vertical       10.44  15.20   +4.30      1.20     1.10  >2840      -     -     -\n");
}

// Within 80 columns: a long failure wraps under its first word; a row that differs from
// the options given is marked and its note follows the table.
TEST(CompareTable, LongFailuresWrapAndNotesFollowTheTable) {
  std::vector<CompareRow> rows = {
      {.design = "loop square",
       .failure = "at a height of 10 m the antenna reaches 0.636 m into the ground; the model "
                  "needs 0.083 m (0.001 wavelength, at least 10 wire radii): give a --height of "
                  "10.720 m or more"},
      {.design = "vee",
       .note = "its screen refuses the apex height of 10 m; checked at its default, the legs at "
               "45 degrees",
       .span_m = 7.1,
       .top_m = 3.55,
       .swr = 1.67}};
  EXPECT_EQ(FormatCompareTable(rows),
            "design        span    top  offset       SWR      SWR    2:1   gain  elev   F/B\n"
            "                 m      m       %  designed  trimmed    kHz    dBi   deg    dB\n"
            "loop square  failed: at a height of 10 m the antenna reaches 0.636 m into the\n"
            "             ground; the model needs 0.083 m (0.001 wavelength, at least 10\n"
            "             wire radii): give a --height of 10.720 m or more\n"
            "vee*          7.10   3.55       -      1.67        -   none      -     -     -\n"
            "* vee: its screen refuses the apex height of 10 m; checked at its default, the\n"
            "  legs at 45 degrees\n");
}

}  // namespace
}  // namespace vortelan
