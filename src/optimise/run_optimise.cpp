#include "optimise/run_optimise.hpp"

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>

#include "check/engine/run_check.hpp"
#include "check/model/design_names.hpp"
#include "check/model/nec_deck.hpp"
#include "optimise/beam_evaluator.hpp"
#include "optimise/multi_start_search.hpp"

namespace vortelan {

namespace {

constexpr double kLightMetresPerMicrosecond = 299.792458;
constexpr double kCentimetre = 0.01;
constexpr double kHalfInch = 0.0127;
// Above this height in wavelengths the reflection-coefficient ground gives an impedance
// within about 0.5 % of the Sommerfeld-Norton one (nec2c at 14.175 MHz, 10 m: 39.66 against
// 39.53 ohm), so the search runs on it and only the polish on the full ground.
constexpr double kCheapGroundHeight = 0.35;
constexpr int kDefaultBudget = 2400;
constexpr int kFullGroundPolish = 150;
constexpr double kFullGroundStep = 0.01;  // of each side of the box

// The plan for a budget: most of it for the starts, the rest for the polish.
SearchPlan PlanFor(int budget, std::uint64_t seed) {
  SearchPlan plan;
  plan.seed = seed;
  plan.starts = budget >= 600 ? 12 : std::max(1, budget / 50);
  plan.start_evaluations = std::max(1, budget * 3 / 4 / plan.starts);
  plan.polish_evaluations = std::max(0, budget - plan.starts * plan.start_evaluations);
  return plan;
}

// The best cut seen so far and its figures, for the progress line and a signal's answer.
class BestSoFar {
 public:
  // Tells `progress` the count and the best figures, one call at a time.
  void Offer(double loss, const BeamCut& cut, const AcrossBand& figures, long evaluations,
             const OptimiseProgress& progress) {
    std::lock_guard lock(mutex_);
    if (loss < loss_) {
      loss_ = loss;
      cut_ = cut;
      figures_ = figures;
    }
    if (progress) progress(evaluations, figures_);
  }
  // Another ground: its losses start afresh, the cut so far stays the answer until then.
  void NewGround() {
    std::lock_guard lock(mutex_);
    loss_ = std::numeric_limits<double>::infinity();
  }
  std::optional<BeamCut> cut() {
    std::lock_guard lock(mutex_);
    return cut_;
  }

 private:
  std::mutex mutex_;
  double loss_ = std::numeric_limits<double>::infinity();
  std::optional<BeamCut> cut_;
  AcrossBand figures_;
};

// The screen's lengths, the height, the boom and the box of the search, into `report`.
Status StartReport(const OptimiseRequest& request, OptimiseReport& report, BeamSpace& space) {
  Result<AntennaLengths> lengths = ComputeLengths(request.check);
  if (!lengths) return CheckFailure{lengths.error(), kUsageRefusal};
  report.request = request;
  report.screen = *lengths;
  report.height_m = request.check.options.height_m.value_or(10);
  const double centre = request.band.Centre();
  if (request.boom_max) report.boom_max_m = BoomMetres(*request.boom_max, centre);
  Result<BeamSpace> box = SpaceOf(report.screen, centre, report.boom_max_m);
  if (!box) return CheckFailure{box.error(), kUsageRefusal};
  space = std::move(*box);
  const Ground ground = request.check.options.ground;
  report.cheap_ground = ground != Ground::kFree && ground != Ground::kPerfect &&
                        report.height_m >= kCheapGroundHeight * kLightMetresPerMicrosecond / centre;
  return Ok();
}

// The screen's beam judged across the band with the full model.
Status JudgeScreen(BeamEvaluator& evaluator, OptimiseReport& report) {
  report.before = ScreenCut(report.screen);
  if (Result<WireModel> model = evaluator.Model(report.before, false); !model)
    return CheckFailure{model.error(), kUsageRefusal};
  FiguresBatch before = evaluator.Evaluate({report.before}, false);
  if (!before) return before.failure();
  report.before_figures = *(*before)[0].figures;
  return Ok();
}

struct SearchAnswer {
  SearchResult found;
  std::optional<CheckFailure> failure;  // the evaluation that stopped the search
  std::optional<BeamCut> best;          // the best cut seen, for a signal's answer
};

// The search over the box, on the cheap ground where it is close, then polished on the full one.
SearchAnswer Search(const OptimiseRequest& request, const OptimiseReport& report,
                    const BeamSpace& space, BeamEvaluator& evaluator,
                    const OptimiseProgress& progress) {
  BestSoFar best;
  std::mutex failure_mutex;
  std::optional<CheckFailure> failure;
  auto loss_on = [&](bool cheap) {
    return [&, cheap](const std::vector<double>& point) -> std::optional<double> {
      const BeamCut cut = space.CutAt(point);
      FiguresBatch batch = evaluator.Evaluate({cut}, cheap);
      if (!batch) {
        std::lock_guard lock(failure_mutex);
        if (!failure || batch.failure().status > 128) failure = batch.failure();
        return std::nullopt;
      }
      // A cut that cannot be built (into the ground) is as bad as can be.
      const std::optional<AcrossBand>& figures = (*batch)[0].figures;
      if (!figures) return std::numeric_limits<double>::max();
      const double loss = Loss(*figures, request.goal, request.limits);
      best.Offer(loss, cut, *figures, evaluator.evaluations(), progress);
      return loss;
    };
  };
  const SearchBox box{space.lower, space.upper, space.start};
  SearchResult found =
      MultiStartSearch(box, PlanFor(request.budget.value_or(kDefaultBudget), request.seed),
                       loss_on(report.cheap_ground));
  if (!found.stopped && report.cheap_ground) {
    // The answer on the full ground: a short polish from the cheap ground's.
    best.NewGround();
    found = LocalSearch(box, found.best, kFullGroundStep, kFullGroundPolish, loss_on(false));
  }
  return {std::move(found), std::move(failure), best.cut()};
}

void RecordCost(const BeamEvaluator& evaluator, std::chrono::steady_clock::time_point began,
                OptimiseReport& report) {
  report.evaluations = evaluator.evaluations();
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The answer and each of its lengths a little longer and shorter, in that order.
std::vector<BeamCut> ToleranceCuts(const BeamCut& after,
                                   const std::vector<CutLength>& cut_lengths) {
  std::vector<BeamCut> cuts{after};
  for (std::size_t i = 0; i < cut_lengths.size(); ++i) {
    for (double delta : {kCentimetre, kHalfInch}) {
      cuts.push_back(Lengthened(after, i, delta));
      cuts.push_back(Lengthened(after, i, -delta));
    }
  }
  return cuts;
}

// The answer again on the full model, and how much each length matters.
Status RecheckAnswer(BeamEvaluator& evaluator, OptimiseReport& report) {
  const std::vector<CutLength> cut_lengths = CutLengths(report.screen.design, report.after);
  FiguresBatch judged = evaluator.Evaluate(ToleranceCuts(report.after, cut_lengths), false);
  if (!judged) return judged.failure();
  for (const CutFigures& figures : *judged) {
    if (!figures.figures) return CheckFailure{"the optimised design: " + figures.refusal, 1};
  }
  report.after_figures = *(*judged)[0].figures;
  std::size_t k = 1;
  for (const CutLength& length : cut_lengths) {
    for (double delta : {kCentimetre, kHalfInch}) {
      report.tolerance.push_back(
          {length.name, delta, *(*judged)[k].figures, *(*judged)[k + 1].figures});
      k += 2;
    }
  }
  return Ok();
}

// The before and after curves at the picture's points, when asked for.
Status DrawCurves(const OptimiseRequest& request, Nec2cRunner& runner, JobSlots& slots,
                  OptimiseReport& report) {
  if (request.curve_points <= 1 || request.band.high_mhz <= request.band.low_mhz) return Ok();
  std::vector<double> curve_mhz;
  const double width = request.band.high_mhz - request.band.low_mhz;
  for (int i = 0; i < request.curve_points; ++i)
    curve_mhz.push_back(request.band.low_mhz + width * i / (request.curve_points - 1));
  BeamEvaluator curves(report.screen, request.check.options, curve_mhz,
                       NeedsPattern(request.goal, request.limits), runner, slots);
  FiguresBatch drawn = curves.Evaluate({report.before, report.after}, false);
  if (!drawn) return drawn.failure();
  report.before_curve = *(*drawn)[0].figures;
  report.after_curve = *(*drawn)[1].figures;
  return Ok();
}

// The optimised antenna's deck across the band.
std::string OptimisedDeck(const BeamEvaluator& evaluator, const OptimiseRequest& request,
                          const OptimiseReport& report) {
  Result<WireModel> model = evaluator.Model(report.after, false);
  if (!model) return "";  // not reached: the answer was modelled to be judged
  const std::vector<double>& band = evaluator.band_mhz();
  const double step = band.size() > 1 ? band[1] - band[0] : 0;
  return WriteDeck(*model, {{"VORTELAN " + std::string(DesignTitle(report.screen.design)) +
                             " optimised for " + GoalText(request.goal)},
                            {band.front(), step, static_cast<int>(band.size())},
                            true});
}

}  // namespace

double BoomMetres(const BoomLimit& limit, double centre_mhz) {
  return limit.wavelengths ? limit.value * kLightMetresPerMicrosecond / centre_mhz : limit.value;
}

Result<OptimiseReport> RunOptimise(const OptimiseRequest& request, Nec2cRunner& runner,
                                   JobSlots& slots, const OptimiseProgress& progress) {
  const auto began = std::chrono::steady_clock::now();
  OptimiseReport report;
  BeamSpace space;
  if (Status started = StartReport(request, report, space); !started) return started.failure();
  BeamEvaluator evaluator(report.screen, request.check.options, BandPoints(request.band),
                          NeedsPattern(request.goal, request.limits), runner, slots);
  if (Status judged = JudgeScreen(evaluator, report); !judged) return judged.failure();

  SearchAnswer answer = Search(request, report, space, evaluator, progress);
  if (answer.found.stopped) {
    if (answer.failure && answer.failure->status <= 128) return *answer.failure;
    // A signal: the best design so far, with the figures the search saw.
    report.stopped = true;
    report.stop_status = answer.failure ? answer.failure->status : 130;
    report.after = answer.best.value_or(report.before);
    RecordCost(evaluator, began, report);
    return report;
  }
  report.after = space.CutAt(answer.found.best);

  if (Status rechecked = RecheckAnswer(evaluator, report); !rechecked) return rechecked.failure();
  report.unmet = UnmetLimits(report.after_figures, request.limits);
  if (Status drawn = DrawCurves(request, runner, slots, report); !drawn) return drawn.failure();
  report.deck = OptimisedDeck(evaluator, request, report);
  RecordCost(evaluator, began, report);
  return report;
}

}  // namespace vortelan
