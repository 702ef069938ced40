#include "check/report/sweep_csv.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>

namespace vortelan {
namespace {

double Read(const std::string& text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(ec == std::errc{} && end == text.data() + text.size()) << text;
  return v;
}

TEST(SweepCsv, EveryPointReadsBackAsTheSameNumbers) {
  std::vector<CsvSweep> sweeps = {
      {"dipole", {{12.78, 61.234567890123, -301.5, 9.87654321}, {14.2, 72.1, 0.1 + 0.2, 1.44}}},
      {"loop square", {{14.3, 120, 1e-7, 2.4}}},
  };
  std::istringstream in(FormatSweepCsv(sweeps));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "design,mhz,r_ohm,x_ohm,swr");
  for (const CsvSweep& sweep : sweeps) {
    for (const SweepRow& p : sweep.points) {
      ASSERT_TRUE(std::getline(in, line));
      std::vector<std::string> fields;
      std::stringstream cells(line);
      for (std::string f; std::getline(cells, f, ',');) fields.push_back(f);
      ASSERT_EQ(fields.size(), 5u) << line;
      EXPECT_EQ(fields[0], sweep.design);
      EXPECT_EQ(Read(fields[1]), p.mhz);
      EXPECT_EQ(Read(fields[2]), p.r_ohm);
      EXPECT_EQ(Read(fields[3]), p.x_ohm);
      EXPECT_EQ(Read(fields[4]), p.swr);
    }
  }
  EXPECT_FALSE(std::getline(in, line));
}

TEST(SweepCsv, ADesignNameWithACommaOrQuoteIsQuoted) {
  EXPECT_EQ(FormatSweepCsv({{"loop, \"square\"", {{14, 1, 2, 3}}}}),
            "design,mhz,r_ohm,x_ohm,swr\n\"loop, \"\"square\"\"\",14,1,2,3\n");
}

}  // namespace
}  // namespace vortelan
