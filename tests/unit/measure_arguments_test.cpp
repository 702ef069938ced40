#include "cli/measure_arguments.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vortelan {
namespace {

MeasureArguments Parse(std::vector<std::string_view> words) { return ParseMeasureArguments(words); }

TEST(MeasureArguments, ADesignSweepsTenPercentEachSideOfFreq) {
  MeasureArguments parsed = Parse({"dipole", "14.2", "-o", "a.s1p"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command.start_hz, 12'780'000u);
  EXPECT_EQ(parsed.command.stop_hz, 15'620'000u);
  EXPECT_EQ(parsed.command.points, 101);
  EXPECT_FALSE(parsed.command.device);
  EXPECT_EQ(parsed.command.output_path, "a.s1p");

  parsed = Parse({"--from", "7", "--to", "7.3", "--points", "401", "--device", "/dev/ttyACM3",
                  "--csv", "-o", "b.csv"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command.start_hz, 7'000'000u);
  EXPECT_EQ(parsed.command.stop_hz, 7'300'000u);
  EXPECT_EQ(parsed.command.points, 401);
  EXPECT_EQ(parsed.command.device, "/dev/ttyACM3");
  EXPECT_TRUE(parsed.command.csv);
  EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(MeasureArguments, RefusalsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> words;
    const char* error;
  };
  const Case cases[] = {
      {{"-o", "a"}, "measure needs a design and a frequency, or --from and --to"},
      {{"dipole", "-o", "a"}, "measure needs a frequency after the design"},
      {{"dipole", "14.2"}, "measure needs the file to write: -o FILE"},
      {{"rhombic", "14.2", "-o", "a"},
       "unknown design 'rhombic' (dipole, yagi, vee, loop, vertical, quad or delta)"},
      {{"dipole", "3000", "-o", "a"},
       "'3000' is not a frequency in MHz whose sweep (±10 %) the analyser takes"},
      {{"dipole", "14.2", "--from", "14", "-o", "a"},
       "measure takes a design and a frequency, or --from and --to, not both"},
      {{"--from", "14", "-o", "a"}, "measure needs both --from and --to"},
      {{"--from", "14.3", "--to", "14", "-o", "a"}, "--from must be below --to"},
      {{"--from", "0.01", "--to", "14", "-o", "a"},
       "--from: '0.01' is not a frequency from 0.05 to 2700 MHz"},
      {{"dipole", "14.2", "--points", "20", "-o", "a"},
       "--points: '20' is not a number of points from 21 to 10001"},
      {{"dipole", "14.2", "--points", "1e3", "-o", "a"},
       "--points: '1e3' is not a number of points from 21 to 10001"},
      {{"dipole", "14.2", "-o"}, "-o needs a value"},
      {{"dipole", "14.2", "--watch", "-o", "a"}, "measure: unknown option '--watch'"},
      {{"dipole", "14.2", "x", "-o", "a"}, "unexpected argument 'x'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.words).error, c.error);
}

}  // namespace
}  // namespace vortelan
