#include "check/engine/run_check.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "check/engine/nec_output.hpp"
#include "check/model/design_names.hpp"
#include "check/model/nec_deck.hpp"
#include "check/model/wire_model.hpp"

namespace vortelan {

namespace {

// The sweep is FREQ x (0.9 + 0.001 j), j = 0..200: a 0.1 % grid over ±10 %. The first
// pass takes every fifth point; the second adds the fine points inside the coarse
// steps around the resonance and the 2:1 edges, so they are found from the very
// points that a full fine sweep would give.
constexpr int kGridSteps = 200;
constexpr int kCoarseStride = 5;
constexpr double kTrimTolerance = 0.0005;
constexpr double kTrimProbe = 0.002;  // the trimmed design is run at FREQ and FREQ ±0.2 %
constexpr int kMaxTrimRounds = 8;

struct Measured {
  std::vector<SweepPoint> points;
  std::vector<SweepPoint> side_points;
  std::vector<PatternPoint> pattern;
  std::vector<PatternPoint> azimuth;
  std::optional<CheckFailure> failure;
};

// Another model run in the same round, one run a frequency: the trim's first probe
// beside the fine points, so that the check waits for one round fewer.
struct SideRun {
  WireModel model;
  std::vector<std::string> comments;
  FrequencySweep sweep;
};

CheckFailure FailureOf(const Nec2cRun& result) {
  if (result.status == Nec2cStatus::kCancelled) return {"", 128 + result.signal};
  return {result.message, 1};
}

class Checker {
 public:
  Checker(const CheckRequest& request, Nec2cRunner& runner, JobSlots& slots)
      : request_(request), runner_(runner), slots_(slots), freq_mhz_(FrequencyMhz(request.freq)) {}

  double GridMhz(int j) const { return freq_mhz_ * (900 + j) / 1000; }
  double freq_mhz() const { return freq_mhz_; }

  // The model at the frequencies of `groups` (each a run of equally spaced ones), in
  // as many pieces as there are slots; with `pattern`, one run at FREQ with RP cards,
  // and with `azimuth_theta_deg` one more for the azimuth cut there; with `side`, its
  // model's runs too (their points in side_points).
  Measured Measure(const WireModel& model, const std::vector<std::string>& comments,
                   const std::vector<FrequencySweep>& groups, bool pattern,
                   std::optional<double> azimuth_theta_deg = std::nullopt,
                   const SideRun* side = nullptr) const {
    std::vector<FrequencySweep> pieces;
    int total = 0;
    for (const FrequencySweep& group : groups) total += group.count;
    const int runs = std::max(1, std::min(total, slots_.count()));
    const int per_run = (total + runs - 1) / runs;
    for (const FrequencySweep& group : groups) {
      for (int first = 0; first < group.count; first += per_run) {
        pieces.push_back({group.At(first), group.step_mhz, std::min(per_run, group.count - first)});
      }
    }
    std::vector<std::string> decks;
    for (const FrequencySweep& piece : pieces)
      decks.push_back(WriteDeck(model, {comments, piece, false}));
    const std::size_t main_pieces = pieces.size();
    if (side) {
      for (int k = 0; k < side->sweep.count; ++k) {
        pieces.push_back({side->sweep.At(k), 0, 1});
        decks.push_back(WriteDeck(side->model, {side->comments, pieces.back(), false}));
      }
    }
    const std::size_t pattern_run = decks.size();
    if (pattern) decks.push_back(WriteDeck(model, {comments, {freq_mhz_, 0, 1}, true}));
    const std::size_t azimuth_run = decks.size();
    if (azimuth_theta_deg) {
      decks.push_back(WriteDeck(model, {comments, {freq_mhz_, 0, 1}, false, azimuth_theta_deg}));
    }

    std::vector<Nec2cRun> results = RunAll(decks);
    Measured measured;
    for (std::size_t i = 0; i < results.size(); ++i) {
      if (results[i].status != Nec2cStatus::kOk) {
        measured.failure = FailureOf(results[i]);
        return measured;
      }
      NecParse parse = ParseNecOutput(results[i].output);
      if (!parse.error.empty()) {
        measured.failure = CheckFailure{"cannot read nec2c's output: " + parse.error, 1};
        return measured;
      }
      if (i >= pieces.size()) {
        if (pattern && i == pattern_run) measured.pattern = std::move(parse.output.pattern);
        if (azimuth_theta_deg && i == azimuth_run)
          measured.azimuth = std::move(parse.output.pattern);
        continue;
      }
      const FrequencySweep& piece = pieces[i];
      if (static_cast<int>(parse.output.impedances.size()) != piece.count) {
        measured.failure =
            CheckFailure{"nec2c's output holds " + std::to_string(parse.output.impedances.size()) +
                             " frequencies where its deck asks for " + std::to_string(piece.count),
                         1};
        return measured;
      }
      for (int k = 0; k < piece.count; ++k) {
        const double mhz = piece.At(k);
        // nec2c prints five digits of each frequency: enough to tell a wrong one.
        if (std::abs(parse.output.mhz[static_cast<std::size_t>(k)] - mhz) > 1e-4 * mhz) {
          measured.failure =
              CheckFailure{"nec2c's output is not for the frequencies of its deck", 1};
          return measured;
        }
        const Impedance z = parse.output.impedances[static_cast<std::size_t>(k)];
        (i < main_pieces ? measured.points : measured.side_points)
            .push_back({mhz, z.r_ohm, z.x_ohm, Swr(z, request_.options.z0_ohm)});
      }
    }
    return measured;
  }

 private:
  // Each run holds a slot only while nec2c runs; this thread waits for the others
  // outside any slot, so that checks sharing the slots cannot deadlock.
  std::vector<Nec2cRun> RunAll(const std::vector<std::string>& decks) const {
    std::vector<Nec2cRun> results(decks.size());
    auto run = [&](std::size_t i) {
      slots_.Acquire();
      try {
        results[i] = runner_.Run(decks[i]);
      } catch (const std::exception& error) {
        results[i] = {Nec2cStatus::kFailed, "", std::string("internal error: ") + error.what(), 0};
      }
      slots_.Release();
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < decks.size(); ++i) threads.emplace_back(run, i);
    if (!decks.empty()) run(0);
    for (std::thread& thread : threads) thread.join();
    return results;
  }

  const CheckRequest& request_;
  Nec2cRunner& runner_;
  JobSlots& slots_;
  double freq_mhz_;
};

struct Prepared {
  AntennaLengths lengths;
  WireModel model;
  double height_m = 0;
  std::optional<CheckFailure> failure;
};

Prepared Prepare(const CheckRequest& request) {
  Prepared prepared;
  LengthsOutcome lengths = ComputeLengths(request);
  if (!lengths.error.empty()) {
    prepared.failure = CheckFailure{lengths.error, kUsageRefusal};
    return prepared;
  }
  prepared.lengths = lengths.lengths;
  ModelOutcome model =
      BuildWireModel(prepared.lengths, request.options, 1, FrequencyMhz(request.freq) * 1.1);
  if (!model.error.empty()) {
    prepared.failure = CheckFailure{model.error, kUsageRefusal};
    return prepared;
  }
  prepared.model = model.model;
  prepared.height_m = request.design == Design::kVee ? prepared.lengths.vee_apex_ft * kMetresPerFoot
                                                     : request.options.height_m.value_or(10);
  return prepared;
}

// The deck comments of the design trimmed by `scale`.
std::vector<std::string> TrimComments(const Prepared& prepared, const CheckRequest& request,
                                      double scale, const WireModel& model) {
  return DeckComments(prepared.lengths, ScaledLengths(prepared.lengths, scale), request.options,
                      prepared.height_m, model.feed_height_m);
}

// Where a trimmed design is run: FREQ and FREQ ±0.2 %.
FrequencySweep ProbeSweep(double freq_mhz) {
  return {freq_mhz * (1 - kTrimProbe), freq_mhz * kTrimProbe, 3};
}

// The fine grid points strictly between coarse neighbours lo and lo + 1.
void AddInterior(const Checker& checker, const std::vector<SweepPoint>& coarse, std::size_t lo,
                 std::vector<FrequencySweep>& groups) {
  const int j = static_cast<int>(std::lround((coarse[lo].mhz / checker.freq_mhz() - 0.9) * 1000));
  if (lo + 1 >= coarse.size()) return;
  for (const FrequencySweep& group : groups)
    if (std::abs(group.start_mhz - checker.GridMhz(j + 1)) < 1e-12) return;
  groups.push_back(
      {checker.GridMhz(j + 1), checker.GridMhz(j + 2) - checker.GridMhz(j + 1), kCoarseStride - 1});
}

// The resonance of the trimmed design from its three probe points, extrapolated along
// the reactance's slope when they do not straddle it.
double ProbeResonance(const std::vector<SweepPoint>& sorted, double freq_mhz) {
  if (auto lo = RisingCrossingNear(sorted, freq_mhz)) return CrossingMhz(sorted, *lo);
  const SweepPoint& a = sorted.front();
  const SweepPoint& b = sorted.back();
  const double slope = (b.x_ohm - a.x_ohm) / (b.mhz - a.mhz);
  const SweepPoint& middle = sorted[sorted.size() / 2];
  if (!(slope > 0)) return std::nan("");
  return middle.mhz - middle.x_ohm / slope;
}

}  // namespace

double FrequencyMhz(Single freq) {
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, freq);
  double mhz = Widen<double>(freq);
  std::from_chars(buffer, written.ptr, mhz);
  return mhz;
}

DeckOutcome CheckDeck(const CheckRequest& request, double scale) {
  DeckOutcome outcome;
  Prepared prepared = Prepare(request);
  if (prepared.failure) {
    outcome.failure = *prepared.failure;
    return outcome;
  }
  const double mhz = FrequencyMhz(request.freq);
  DeckRequest deck;
  if (scale != 1) {
    ModelOutcome trimmed = BuildWireModel(prepared.lengths, request.options, scale, mhz * 1.1);
    if (!trimmed.error.empty()) {
      outcome.failure = CheckFailure{"the trimmed design: " + trimmed.error, 1};
      return outcome;
    }
    prepared.model = trimmed.model;
  }
  deck.comments = scale == 1
                      ? DeckComments(prepared.lengths, prepared.lengths.shown, request.options,
                                     prepared.height_m, prepared.model.feed_height_m)
                      : TrimComments(prepared, request, scale, prepared.model);
  deck.sweep = {mhz * 0.9, mhz * 0.001, kGridSteps + 1};
  deck.pattern = IsBeam(request.design);
  outcome.deck = WriteDeck(prepared.model, deck);
  return outcome;
}

CheckOutcome RunCheck(const CheckRequest& request, Nec2cRunner& runner, JobSlots& slots) {
  CheckOutcome outcome;
  Prepared prepared = Prepare(request);
  if (prepared.failure) {
    outcome.failure = *prepared.failure;
    return outcome;
  }
  Checker checker(request, runner, slots);
  const double f = checker.freq_mhz();
  const std::vector<std::string> comments =
      DeckComments(prepared.lengths, prepared.lengths.shown, request.options, prepared.height_m,
                   prepared.model.feed_height_m);

  CheckReport report;
  report.request = request;
  report.freq_mhz = f;
  report.height_m = prepared.height_m;
  report.feed_height_m = prepared.model.feed_height_m;
  report.lengths = prepared.lengths;
  report.model = prepared.model;

  // First pass: the coarse sweep, and the pattern: every design has a gain and its elevation.
  Measured coarse =
      checker.Measure(prepared.model, comments,
                      {{checker.GridMhz(0), checker.GridMhz(kCoarseStride) - checker.GridMhz(0),
                        kGridSteps / kCoarseStride + 1}},
                      true);
  if (coarse.failure) {
    outcome.failure = *coarse.failure;
    return outcome;
  }
  std::vector<SweepPoint> sweep = SortedSweep(coarse.points);
  report.pattern = coarse.pattern;
  report.beam = BeamFiguresOf(coarse.pattern);

  // Second pass: the fine points around the crossing and the 2:1 edges.
  std::vector<FrequencySweep> fine;
  if (auto lo = RisingCrossingNear(sweep, f)) AddInterior(checker, sweep, *lo, fine);
  if (auto band = SwrBand(sweep, 2)) {
    AddInterior(checker, sweep, band->low_index - 1, fine);
    AddInterior(checker, sweep, band->high_index, fine);
  }
  // The azimuth cut needs the elevation of the maximum, so it runs beside the fine points.
  std::optional<double> azimuth_theta;
  if (request.extras.azimuth_cut && report.beam) {
    azimuth_theta = 90 - report.beam->elevation_deg;
  }
  // The trim's first probe goes with them, scaled by the coarse sweep's resonance.
  std::optional<SideRun> first_probe;
  double first_scale = 1;
  if (auto lo = RisingCrossingNear(sweep, f)) {
    first_scale = CrossingMhz(sweep, *lo) / f;
    ModelOutcome model = BuildWireModel(prepared.lengths, request.options, first_scale, f * 1.1);
    if (model.error.empty()) {
      first_probe = SideRun{model.model, TrimComments(prepared, request, first_scale, model.model),
                            ProbeSweep(f)};
    }
  }
  std::optional<std::vector<SweepPoint>> first_probe_points;
  if (!fine.empty() || azimuth_theta || first_probe) {
    Measured refined = checker.Measure(prepared.model, comments, fine, false, azimuth_theta,
                                       first_probe ? &*first_probe : nullptr);
    if (refined.failure) {
      outcome.failure = *refined.failure;
      return outcome;
    }
    report.azimuth = std::move(refined.azimuth);
    sweep.insert(sweep.end(), refined.points.begin(), refined.points.end());
    sweep = SortedSweep(sweep);
    if (first_probe) first_probe_points = SortedSweep(refined.side_points);
  }
  report.sweep = sweep;
  for (const SweepPoint& point : sweep)
    if (std::abs(point.mhz - f) < 1e-9 * f) report.at_freq = point;
  report.bandwidth = SwrBand(sweep, 2);
  if (auto lo = RisingCrossingNear(sweep, f)) {
    const double mhz = CrossingMhz(sweep, *lo);
    const double r = CrossingResistance(sweep, *lo);
    report.resonance_mhz = mhz;
    report.offset_percent = (mhz / f - 1) * 100;
    report.at_resonance = SweepPoint{mhz, r, 0, Swr({r, 0}, request.options.z0_ohm)};
  }

  // The trim: resonance goes nearly as 1 / length; the exponent is re-estimated from
  // each run, since the wire's thickness and the height do not scale.
  if (report.resonance_mhz) {
    double scale_before = 1, resonance_before = *report.resonance_mhz;
    double scale = first_probe_points ? first_scale : resonance_before / f;
    for (int round = 0; round < kMaxTrimRounds; ++round) {
      std::vector<SweepPoint> points;
      if (round == 0 && first_probe_points) {
        points = *first_probe_points;
      } else {
        ModelOutcome model = BuildWireModel(prepared.lengths, request.options, scale, f * 1.1);
        if (!model.error.empty()) {
          // The design as given stands; only its trim cannot be modelled.
          report.no_trim = "trimmed, " + model.error;
          break;
        }
        Measured probe =
            checker.Measure(model.model, TrimComments(prepared, request, scale, model.model),
                            {ProbeSweep(f)}, false);
        if (probe.failure) {
          outcome.failure = *probe.failure;
          return outcome;
        }
        points = SortedSweep(probe.points);
      }
      const double resonance = ProbeResonance(points, f);
      if (std::isnan(resonance)) break;
      if (std::abs(resonance / f - 1) <= kTrimTolerance) {
        report.trim = Trim{scale, ScaledLengths(prepared.lengths, scale), points[1], resonance};
        break;
      }
      double exponent = std::log(resonance / resonance_before) / std::log(scale / scale_before);
      if (!(exponent < -0.3 && exponent > -3)) exponent = -1;
      scale_before = scale;
      resonance_before = resonance;
      scale *= std::pow(f / resonance, 1 / exponent);
    }
    if (!report.trim && report.no_trim.empty()) {
      outcome.failure = CheckFailure{
          "the trim did not bring the resonance within 0.05 % of the design "
          "frequency",
          1};
      return outcome;
    }
  }
  outcome.report = std::move(report);
  return outcome;
}

}  // namespace vortelan
