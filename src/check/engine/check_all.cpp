#include "check/engine/check_all.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>

#include "check/engine/nec2c_runner.hpp"
#include "check/engine/run_check.hpp"
#include "check/engine/run_together.hpp"
#include "numeric/plain_number.hpp"

namespace vortelan {

std::span<const DesignRow> AllDesignRows() {
  static constexpr DesignRow kRows[] = {
      {"dipole", Design::kDipole},
      {"yagi", Design::kYagi},
      {"vee", Design::kVee},
      {"loop square", Design::kLoop, LoopShape::kSquare},
      {"loop triangle", Design::kLoop, LoopShape::kTriangle},
      {"vertical", Design::kVertical},
      {"quad", Design::kQuad},
      {"delta", Design::kDelta},
  };
  return kRows;
}

std::vector<Result<CheckReport>> RunAllChecks(Single freq, const CheckOptions& options,
                                              Nec2cRunner& runner, JobSlots& slots, int at_once,
                                              const CheckAllProgress& progress) {
  std::span<const DesignRow> rows = AllDesignRows();
  std::vector<Result<CheckReport>> outcomes(rows.size(), Failure{"not checked"});
  std::vector<bool> done(rows.size(), false);
  std::mutex mutex;
  // Nothing may escape a row: its thread would end the program. Even copying the
  // options can run out of memory (ulimit -v).
  auto check = [&](size_t i) {
    std::optional<Result<CheckReport>> outcome;
    try {
      CheckRequest request{.design = rows[i].design, .freq = freq, .options = options};
      request.options.shape = rows[i].shape;
      // A height the vee's screen refuses (its legs too short to come down from it)
      // leaves the vee at its own default; the other rows keep the height.
      std::string note;
      if (request.design == Design::kVee && request.options.height_m) {
        if (!ComputeLengths(request)) {
          note = "its screen refuses the apex height of " +
                 TrimmedDigits(*request.options.height_m, 3) +
                 " m; checked at its default, the legs at 45 degrees";
          request.options.height_m.reset();
        }
      }
      outcome.emplace(RunCheck(request, runner, slots));
      if (*outcome) (*outcome)->note = std::move(note);
    } catch (const std::exception&) {
      // One design's fault stays in its row; the other checks go on.
      outcome.emplace(Failure{.message = CaughtFailureMessage(), .status = 1});
    }
    std::lock_guard lock(mutex);
    outcomes[i] = std::move(*outcome);
    done[i] = true;
    try {
      if (progress) progress(done);
    } catch (const std::exception&) {
      // A progress line that could not be shown is lost.
    }
  };
  // `at_once` takers, each checking the next row not yet taken until none is left.
  std::atomic<size_t> next{0};
  auto take = [&] {
    for (size_t i = next++; i < rows.size(); i = next++) check(i);
  };
  std::vector<std::function<void()>> jobs(
      std::clamp<size_t>(static_cast<size_t>(std::max(at_once, 1)), 1, rows.size()), take);
  RunTogether(jobs);
  return outcomes;
}

std::string ProgressText(const std::vector<bool>& done) {
  std::string names;
  size_t count = 0;
  std::span<const DesignRow> rows = AllDesignRows();
  for (size_t i = 0; i < done.size() && i < rows.size(); ++i) {
    if (!done[i]) continue;
    ++count;
    names += " " + std::string(rows[i].name);
  }
  return std::to_string(count) + " of " + std::to_string(rows.size()) + " done" +
         (names.empty() ? "" : ":" + names);
}

}  // namespace vortelan
