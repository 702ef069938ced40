#include "check/engine/run_together.hpp"

#include <exception>
#include <thread>

namespace vortelan {

void RunTogether(const std::vector<std::function<void()>>& jobs) {
  std::vector<std::exception_ptr> errors(jobs.size());
  auto run = [&](std::size_t i) {
    try {
      jobs[i]();
    } catch (...) {
      errors[i] = std::current_exception();
    }
  };
  std::vector<std::size_t> left_over;
  left_over.reserve(jobs.size());
  {
    std::vector<std::jthread> threads;
    threads.reserve(jobs.size());
    for (std::size_t i = 1; i < jobs.size(); ++i) {
      try {
        threads.emplace_back(run, i);
      } catch (const std::exception&) {
        // No thread (system_error) or no memory for its state (bad_alloc, ulimit -v).
        left_over.push_back(i);
      }
    }
    if (!jobs.empty()) run(0);
    for (std::size_t i : left_over) run(i);
  }
  for (const std::exception_ptr& error : errors)
    if (error) std::rethrow_exception(error);
}

}  // namespace vortelan
