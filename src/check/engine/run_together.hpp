#pragma once
// Jobs that wait on nec2c independently of each other, each on a thread of its own.

#include <functional>
#include <vector>

namespace vortelan {

// Runs every job, the first on this thread, and returns once all have ended. Where no
// thread (or no memory for one) can be had, a job runs here after the others. An
// exception from a job comes out of this call once every job has ended.
void RunTogether(const std::vector<std::function<void()>>& jobs);

}  // namespace vortelan
