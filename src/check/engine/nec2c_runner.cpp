#include "check/engine/nec2c_runner.hpp"

#include <exception>
#include <functional>
#include <thread>

#include "check/engine/run_together.hpp"

namespace vortelan {

void JobSlots::Acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return free_ > 0; });
  --free_;
}

void JobSlots::Release() {
  {
    std::lock_guard lock(mutex_);
    ++free_;
  }
  freed_.notify_one();
}

std::vector<Nec2cRun> RunEach(const std::vector<std::string>& decks, Nec2cRunner& runner,
                              JobSlots& slots) {
  std::vector<Nec2cRun> results(decks.size());
  std::vector<std::function<void()>> jobs;
  for (std::size_t i = 0; i < decks.size(); ++i) {
    jobs.push_back([&, i] {
      slots.Acquire();
      try {
        results[i] = runner.Run(decks[i]);
      } catch (const std::exception& error) {
        results[i] = {Nec2cStatus::kFailed, "", std::string("internal error: ") + error.what(), 0};
      }
      slots.Release();
    });
  }
  RunTogether(jobs);
  return results;
}

int CoreCount() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace vortelan
