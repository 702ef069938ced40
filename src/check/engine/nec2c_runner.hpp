#pragma once
// Running nec2c on a deck: the interface that the check uses, so that tests can
// replay recorded outputs, and the workers that every check of the program shares.

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sys/unique_fd.hpp"

namespace vortelan {

inline constexpr std::string_view kNoNec2cMessage = "the check needs nec2c (Debian package nec2c)";

enum class Nec2cStatus {
  kOk,
  kMissing,    // no nec2c to run: kNoNec2cMessage
  kFailed,     // it ran and failed: message says why
  kTimedOut,   // ended at the time limit
  kCancelled,  // a signal asked the program to end (`signal`), or its batch was stopped (0)
};

struct Nec2cRun {
  Nec2cStatus status = Nec2cStatus::kOk;
  std::string output;   // nec2c's output file
  std::string message;  // for a failure
  int signal = 0;       // for kCancelled
};

// Tells the runs of one batch to stop early: one of them failed, or the whole job went
// past its deadline. Cancel() may come from any thread.
class RunStop {
 public:
  using Clock = std::chrono::steady_clock;

  RunStop();
  void Cancel();
  bool cancelled() const { return cancelled_.load(); }
  // Polls readable once cancelled; -1 when no eventfd could be had (then poll in slices).
  int wake_fd() const { return wake_.get(); }

  Clock::time_point deadline = Clock::time_point::max();
  std::string past_deadline;  // the failure's message once the deadline has passed

 private:
  std::atomic<bool> cancelled_{false};
  UniqueFd wake_;
};

// Run() may be called from several threads at once.
class Nec2cRunner {
 public:
  virtual ~Nec2cRunner() = default;
  virtual Nec2cRun Run(const std::string& deck) = 0;
  // A run that also ends when `stop` says so; a runner that cannot be stopped runs on.
  virtual Nec2cRun RunUnless(const std::string& deck, const RunStop& stop) {
    static_cast<void>(stop);
    return Run(deck);
  }
};

// The workers that run nec2c, shared by every check of the program: a bounded pool of
// threads with small stacks, so that many runs at once cost neither a thread each nor
// the memory of one.
class JobSlots {
 public:
  using Clock = RunStop::Clock;

  // Starts `count` workers, or as many as the system allows; with none the callers run
  // their batches themselves, one run at a time.
  explicit JobSlots(int count);
  ~JobSlots();
  JobSlots(const JobSlots&) = delete;
  JobSlots& operator=(const JobSlots&) = delete;

  // The runs at once: the workers that started, at least 1.
  int count() const { return workers_.empty() ? 1 : static_cast<int>(workers_.size()); }

  // Every deck through the runner, the results in the decks' order. The first failure
  // stops the batch: the runs it stopped or never started carry that failure.
  std::vector<Nec2cRun> RunAll(Nec2cRunner& runner, const std::vector<std::string>& decks);

  // A bound on every run from now on (check all's wall-clock limit), and the message of a
  // run that it ends.
  void SetDeadline(Clock::time_point deadline, std::string message);

 private:
  struct Batch;
  static void* WorkerMain(void* self);
  void Work();
  static void RunJob(Batch& batch, std::size_t index);

  std::mutex mutex_;
  std::condition_variable queued_;
  // The batches with runs not yet handed out, taken in turn one run at a time, so that
  // checks sharing the workers go on together and each meets its first failure early.
  std::deque<Batch*> queue_;
  bool closing_ = false;
  std::vector<pthread_t> workers_;
  Clock::time_point deadline_ = Clock::time_point::max();
  std::string past_deadline_;
};

// Inside a catch of a std::exception: the failure's message, "internal error: ..." or,
// where memory has run out (ulimit -v), "out of memory", said without asking for more.
std::string CaughtFailureMessage() noexcept;

// The cores this process may run on, at least 1.
int CoreCount();

}  // namespace vortelan
