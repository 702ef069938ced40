#include "check/engine/nec2c_runner.hpp"

#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <new>
#include <thread>

namespace vortelan {

namespace {

// A worker only waits for nec2c and copies its output: a small stack does. The
// sanitizers' own frames need the default.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t kWorkerStack = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr size_t kWorkerStack = 0;
#else
constexpr size_t kWorkerStack = 256 * 1024;
#endif
#else
constexpr size_t kWorkerStack = 256 * 1024;
#endif

}  // namespace

RunStop::RunStop() : wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void RunStop::Cancel() {
  if (cancelled_.exchange(true)) return;
  if (wake_) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t put = write(wake_.get(), &one, sizeof one);
  }
}

struct JobSlots::Batch {
  Nec2cRunner& runner;
  const std::vector<std::string>& decks;
  std::vector<Nec2cRun> results;
  RunStop stop;
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t left = 0;
  std::size_t first_failure = SIZE_MAX;
  std::size_t next = 0;  // the next run to hand out (under the pool's mutex)
};

JobSlots::JobSlots(int count) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  if (kWorkerStack > 0) pthread_attr_setstacksize(&attributes, kWorkerStack);
  for (int i = 0; i < count; ++i) {
    pthread_t thread{};
    if (pthread_create(&thread, &attributes, WorkerMain, this) != 0) break;
    workers_.push_back(thread);
  }
  pthread_attr_destroy(&attributes);
}

JobSlots::~JobSlots() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  queued_.notify_all();
  for (pthread_t thread : workers_) pthread_join(thread, nullptr);
}

void* JobSlots::WorkerMain(void* self) {
  static_cast<JobSlots*>(self)->Work();
  return nullptr;
}

void JobSlots::Work() {
  for (;;) {
    Batch* batch = nullptr;
    std::size_t index = 0;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return closing_ || !queue_.empty(); });
      if (queue_.empty()) return;
      // The batch goes to the back while it has runs left, by a rotation: a push could
      // need memory, and nothing may escape a worker thread (ulimit -v).
      batch = queue_.front();
      index = batch->next++;
      if (batch->next < batch->decks.size()) {
        std::rotate(queue_.begin(), queue_.begin() + 1, queue_.end());
      } else {
        queue_.pop_front();
      }
    }
    RunJob(*batch, index);
  }
}

namespace {

// A run whose failure, whatever it is, stays on this worker: nothing may escape a worker
// thread.
Nec2cRun RunCaught(Nec2cRunner& runner, const std::string& deck, const RunStop& stop) noexcept {
  try {
    return runner.RunUnless(deck, stop);
  } catch (const std::exception&) {
    Nec2cRun failed;
    failed.status = Nec2cStatus::kFailed;
    failed.message = CaughtFailureMessage();
    return failed;
  }
}

}  // namespace

void JobSlots::RunJob(Batch& batch, std::size_t index) {
  Nec2cRun result;
  if (batch.stop.cancelled()) {
    result.status = Nec2cStatus::kCancelled;  // never started: the batch has failed
  } else {
    result = RunCaught(batch.runner, batch.decks[index], batch.stop);
  }
  const bool failed = result.status != Nec2cStatus::kOk;
  std::lock_guard lock(batch.mutex);
  batch.results[index] = std::move(result);
  // The one that failed first by the clock is the cause; those it stopped are not.
  const bool stopped =
      batch.results[index].status == Nec2cStatus::kCancelled && batch.results[index].signal == 0;
  if (failed && !stopped && batch.first_failure == SIZE_MAX) batch.first_failure = index;
  if (failed) batch.stop.Cancel();
  if (--batch.left == 0) batch.finished.notify_all();
}

std::vector<Nec2cRun> JobSlots::RunAll(Nec2cRunner& runner, const std::vector<std::string>& decks) {
  Batch batch{runner, decks, std::vector<Nec2cRun>(decks.size()), {}, {}, {}, decks.size()};
  {
    std::lock_guard lock(mutex_);
    batch.stop.deadline = deadline_;
    batch.stop.past_deadline = past_deadline_;
    if (!workers_.empty() && !decks.empty()) queue_.push_back(&batch);
  }
  if (workers_.empty()) {
    for (std::size_t i = 0; i < decks.size(); ++i) RunJob(batch, i);
  } else {
    queued_.notify_all();
    std::unique_lock lock(batch.mutex);
    batch.finished.wait(lock, [&batch] { return batch.left == 0; });
  }
  if (batch.first_failure != SIZE_MAX) {
    const Nec2cRun cause = batch.results[batch.first_failure];
    for (Nec2cRun& result : batch.results) {
      if (result.status == Nec2cStatus::kCancelled && result.signal == 0) {
        result = cause;
        result.output.clear();
      }
    }
  }
  return std::move(batch.results);
}

void JobSlots::SetDeadline(Clock::time_point deadline, std::string message) {
  std::lock_guard lock(mutex_);
  deadline_ = deadline;
  past_deadline_ = std::move(message);
}

std::string CaughtFailureMessage() noexcept {
  try {
    try {
      throw;
    } catch (const std::bad_alloc&) {
    } catch (const std::exception& error) {
      return std::string("internal error: ") + error.what();
    }
  } catch (...) {
  }
  // Short enough to be held in the string itself: it needs no memory of its own.
  return "out of memory";
}

int CoreCount() {
  // The cores this process may run on (taskset, cgroup cpusets), not the machine's: more
  // runs at once than those only share them and finish all together, late.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0) return allowed;
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace vortelan
