#include "check/engine/check_all.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "fakes/fake_nec2c.hpp"

namespace vortelan {
namespace {

TEST(CheckAll, EveryRowInTheMenusOrderOneFailureKeptToItsRowWithinOneBound) {
  FakeNec2c fake;
  fake.fail_on_ = "CM VORTELAN delta";
  JobSlots slots(3);
  std::vector<std::vector<bool>> progress;
  std::vector<Result<CheckReport>> outcomes = RunAllChecks(
      14.2f, {}, fake, slots, 8, [&](const std::vector<bool>& done) { progress.push_back(done); });

  std::span<const DesignRow> rows = AllDesignRows();
  ASSERT_EQ(outcomes.size(), 8u);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].design == Design::kDelta) {
      EXPECT_FALSE(outcomes[i]);
      EXPECT_EQ(outcomes[i].error(), "failed as asked");
      continue;
    }
    ASSERT_TRUE(outcomes[i]) << rows[i].name << ": " << outcomes[i].error();
    EXPECT_EQ(outcomes[i]->request.design, rows[i].design) << rows[i].name;
    EXPECT_EQ(outcomes[i]->request.options.shape, rows[i].shape) << rows[i].name;
  }
  // The nec2c runs of all eight checks drew from the one bound.
  EXPECT_LE(fake.most_at_once_, 3);

  // One call as each check ends, the last with all eight done.
  ASSERT_EQ(progress.size(), 8u);
  for (size_t k = 0; k < progress.size(); ++k) {
    EXPECT_EQ(std::count(progress[k].begin(), progress[k].end(), true),
              static_cast<std::ptrdiff_t>(k + 1));
  }
  EXPECT_EQ(ProgressText(progress.back()),
            "8 of 8 done: dipole yagi vee loop square loop triangle vertical quad delta");
  EXPECT_EQ(ProgressText({false, true, false, true}), "2 of 8 done: yagi loop square");
}

// However few checks run at once (as the descriptors allow), every row is checked and
// each comes out as it does with all at once.
TEST(CheckAll, FewerChecksAtOnceCheckEveryRowTheSame) {
  auto resistances = [](int at_once) {
    FakeNec2c fake;
    JobSlots slots(2);
    std::vector<double> ohms;
    for (const Result<CheckReport>& outcome : RunAllChecks(14.2f, {}, fake, slots, at_once, {}))
      ohms.push_back(outcome ? outcome->at_freq.z_ohm.real() : -1);
    return ohms;
  };
  const std::vector<double> all = resistances(8);
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(std::count(all.begin(), all.end(), -1.0), 0);
  for (int at_once : {0, 1, 3, 20}) EXPECT_EQ(resistances(at_once), all) << at_once;
}

}  // namespace
}  // namespace vortelan
