#pragma once
// Running nec2c on a deck: the interface that the check uses, so that tests can
// replay recorded outputs, and the shared bound on processes running at once.

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vortelan {

inline constexpr std::string_view kNoNec2cMessage = "the check needs nec2c (Debian package nec2c)";

enum class Nec2cStatus {
  kOk,
  kMissing,    // no nec2c to run: kNoNec2cMessage
  kFailed,     // it ran and failed: message says why
  kTimedOut,   // killed at the time limit
  kCancelled,  // a signal asked the program to end: `signal`
};

struct Nec2cRun {
  Nec2cStatus status = Nec2cStatus::kOk;
  std::string output;   // nec2c's output file
  std::string message;  // for a failure
  int signal = 0;       // for kCancelled
};

// Run() may be called from several threads at once.
class Nec2cRunner {
 public:
  virtual ~Nec2cRunner() = default;
  virtual Nec2cRun Run(const std::string& deck) = 0;
};

// A counting semaphore: at most `count` runs at once, shared by every check that
// runs in the program. Hold a slot only around one run, never while waiting for others.
class JobSlots {
 public:
  explicit JobSlots(int count) : free_(count > 0 ? count : 1), count_(free_) {}
  void Acquire();
  void Release();
  int count() const { return count_; }

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  int free_;
  const int count_;
};

// Every deck through `runner` at once, each run holding a slot only while nec2c runs and
// the calling thread waiting outside any slot, so that callers sharing the slots cannot
// deadlock; the runs in the decks' order.
std::vector<Nec2cRun> RunEach(const std::vector<std::string>& decks, Nec2cRunner& runner,
                              JobSlots& slots);

// The machine's cores, at least 1.
int CoreCount();

}  // namespace vortelan
