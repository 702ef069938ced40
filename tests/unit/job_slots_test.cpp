#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/engine/nec2c_runner.hpp"

namespace vortelan {
namespace {

// Answers each deck with its own text; "fail" fails at once; "hang" waits until its
// batch is stopped (as nec2c's wait does), counting the runs at once; "throw" and "no
// memory" throw.
class BatchRunner : public Nec2cRunner {
 public:
  Nec2cRun Run(const std::string& deck) override {
    RunStop never;
    return RunUnless(deck, never);
  }
  Nec2cRun RunUnless(const std::string& deck, const RunStop& stop) override {
    const int now = ++running_;
    int most = most_.load();
    while (now > most && !most_.compare_exchange_weak(most, now)) {
    }
    ++started_;
    if (deck == "throw" || deck == "no memory") {
      --running_;
      if (deck == "throw") throw std::runtime_error("broken");
      throw std::bad_alloc();
    }
    Nec2cRun run{Nec2cStatus::kOk, deck, "", 0};
    if (deck == "fail") {
      run = {Nec2cStatus::kFailed, "", "failed as asked", 0};
    } else if (deck == "hang") {
      pollfd wake{stop.wake_fd(), POLLIN, 0};
      while (!stop.cancelled()) poll(&wake, 1, 1000);
      run = {Nec2cStatus::kCancelled, "", "", 0};
    }
    --running_;
    return run;
  }
  std::atomic<int> running_{0}, most_{0}, started_{0};
};

TEST(JobSlots, RunsEveryDeckInOrderOnAtMostItsWorkers) {
  BatchRunner runner;
  JobSlots slots(3);
  std::vector<std::string> decks;
  for (int i = 0; i < 40; ++i) decks.push_back("deck " + std::to_string(i));
  const std::vector<Nec2cRun> runs = slots.RunAll(runner, decks);
  ASSERT_EQ(runs.size(), decks.size());
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].output, decks[i]);
  EXPECT_LE(runner.most_.load(), 3);
  EXPECT_TRUE(slots.RunAll(runner, {}).empty());
}

// The first failure stops its batch: the runs that wait are ended, those not started
// never start, and every one of them carries the failure; another batch goes on.
TEST(JobSlots, TheFirstFailureStopsItsBatchAndOnlyIt) {
  BatchRunner runner;
  JobSlots slots(4);
  std::vector<std::string> decks = {"hang", "hang", "fail"};
  for (int i = 0; i < 20; ++i) decks.push_back("hang");
  const std::vector<Nec2cRun> runs = slots.RunAll(runner, decks);
  for (const Nec2cRun& run : runs) {
    EXPECT_EQ(run.status, Nec2cStatus::kFailed);
    EXPECT_EQ(run.message, "failed as asked");
  }
  EXPECT_LE(runner.started_.load(), 4 + 3);  // those in flight when it failed, no more
  EXPECT_EQ(slots.RunAll(runner, {"after"})[0].output, "after");
}

// With no worker to be had, the caller runs its batch itself.
// A run that throws is a failed run on whichever thread it ran, never the end of the
// program; out of memory is said without needing memory for it.
TEST(JobSlots, ARunThatThrowsIsAFailedRun) {
  BatchRunner runner;
  for (int workers : {2, 0}) {
    JobSlots slots(workers);
    for (const auto& [deck, message] :
         {std::pair{"throw", "internal error: broken"}, std::pair{"no memory", "out of memory"}}) {
      const std::vector<Nec2cRun> runs = slots.RunAll(runner, {deck});
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0].status, Nec2cStatus::kFailed) << deck << " on " << workers << " workers";
      EXPECT_EQ(runs[0].message, message) << deck << " on " << workers << " workers";
    }
  }
}

TEST(JobSlots, NoWorkersRunsTheBatchOnTheCaller) {
  BatchRunner runner;
  JobSlots slots(0);
  EXPECT_EQ(slots.count(), 1);
  const std::vector<Nec2cRun> runs = slots.RunAll(runner, {"a", "b"});
  EXPECT_EQ(runs[1].output, "b");
}

}  // namespace
}  // namespace vortelan
