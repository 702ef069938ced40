#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/check_arguments.hpp"
#include "unit/command_line_view.hpp"

namespace vortelan {
namespace {

CheckArguments Parse(std::vector<std::string_view> words) {
  return CheckArgumentsOf(CheckVerb::kCheck, words);
}

TEST(CheckAllArguments, AllTakesAFrequencyAndTheSharedOptions) {
  CheckArguments parsed = Parse({"ALL", "7.1", "--spacing", "3", "--radials=8", "--ground", "poor",
                                 "--json", "--svg", "all.svg", "--csv=all.csv"});
  ASSERT_EQ(parsed.error, "");
  const CheckWords& command = parsed.command;
  EXPECT_EQ(command.verb, CheckVerb::kCheckAll);
  EXPECT_EQ(command.request.freq, 7.1f);
  EXPECT_EQ(command.request.options.spacing_m, 3.0);
  EXPECT_EQ(command.request.options.radials, 8);
  EXPECT_EQ(command.request.options.ground, Ground::kPoor);
  EXPECT_TRUE(command.json);
  EXPECT_EQ(command.svg_path, "all.svg");
  EXPECT_EQ(command.csv_path, "all.csv");
}

TEST(CheckAllArguments, ASingleCheckTakesTheFilesToo) {
  CheckArguments parsed = Parse({"yagi", "14.2", "--svg", "y.svg", "--csv", "y.csv"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.command.verb, CheckVerb::kCheck);
  EXPECT_EQ(parsed.command.svg_path, "y.svg");
  EXPECT_EQ(parsed.command.csv_path, "y.csv");
}

TEST(CheckAllArguments, RefusalsSayWhatIsWrong) {
  struct Case {
    CheckVerb verb;
    std::vector<std::string_view> words;
    std::string error;
  } cases[] = {
      {CheckVerb::kCheck, {"all"}, "check all needs a frequency: vortelan check all FREQ"},
      {CheckVerb::kCheck, {"all", "14.2", "21.2"}, "unexpected argument '21.2'"},
      // The quad would take 0.5 MHz; the other six designs would not.
      {CheckVerb::kCheck, {"all", "0.5"}, "check all needs a frequency of at least 1 MHz, not 0.5"},
      {CheckVerb::kCheck, {"all", "fourteen"}, "'fourteen' is not a frequency in MHz"},
      {CheckVerb::kCheck,
       {"all", "14.2", "--shape", "triangle"},
       "--shape is for a single loop: check all has a row for each shape"},
      {CheckVerb::kCheck, {"all", "14.2", "--svg"}, "option '--svg' needs a value"},
      {CheckVerb::kCheck, {"all", "14.2", "--csv="}, "option '--csv' needs a file name"},
      {CheckVerb::kDeck,
       {"dipole", "14.2", "--svg", "d.svg"},
       "deck takes no --svg (an option of check, check all and trim)"},
  };
  for (const Case& c : cases) {
    CheckArguments parsed = CheckArgumentsOf(c.verb, c.words);
    EXPECT_EQ(parsed.error, c.error) << c.words[0] << " " << c.words.back();
  }
}

}  // namespace
}  // namespace vortelan
