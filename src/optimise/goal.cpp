#include "optimise/goal.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric/plain_number.hpp"

namespace vortelan {

namespace {

constexpr double kFbCapDb = 35;       // beyond this a mix gains nothing from F/B
constexpr double kHopelessSwr = 10;   // a hopeless SWR counts no worse than this
constexpr double kSwrPenalty = 20;    // per unit of SWR over the limit, at each point
constexpr double kFbPenalty = 2;      // per dB of F/B under the limit
constexpr double kSwrMargin = 0.002;  // the search keeps this far inside the limits
constexpr double kFbMarginDb = 0.02;

double Worst(const std::vector<BandPoint>& points, double BandPoint::*field, bool highest) {
  double worst =
      highest ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  for (const BandPoint& point : points)
    worst = highest ? std::max(worst, point.*field) : std::min(worst, point.*field);
  return worst;
}

}  // namespace

double AcrossBand::WorstGain() const { return Worst(points, &BandPoint::gain_dbi, false); }
double AcrossBand::WorstFb() const { return Worst(points, &BandPoint::fb_db, false); }
double AcrossBand::WorstSwr() const { return Worst(points, &BandPoint::swr, true); }

double Loss(const AcrossBand& figures, const Goal& goal, const Limits& limits) {
  double loss = 0;
  const bool fb_alone = goal.fb > 0 && goal.gain == 0 && goal.swr == 0;
  if (figures.pattern) {
    loss -= goal.gain * figures.WorstGain();
    if (fb_alone) {
      loss += 10 * std::pow(10, -figures.WorstFb() / 20);
    } else {
      loss -= goal.fb * std::min(figures.WorstFb(), kFbCapDb);
    }
  }
  loss += goal.swr * std::min(figures.WorstSwr(), kHopelessSwr);
  for (const BandPoint& point : figures.points) {
    loss += kSwrPenalty * std::max(0.0, std::min(point.swr, kHopelessSwr + limits.swr_max) -
                                            (limits.swr_max - kSwrMargin));
    if (limits.fb_min && figures.pattern)
      loss += kFbPenalty * std::max(0.0, *limits.fb_min + kFbMarginDb - point.fb_db);
  }
  return loss;
}

std::vector<std::string> UnmetLimits(const AcrossBand& figures, const Limits& limits) {
  std::vector<std::string> unmet;
  if (figures.WorstSwr() > limits.swr_max) {
    unmet.push_back("SWR <= " + TrimmedDigits(limits.swr_max, 3) +
                    " across the band (the worst is " + FixedDigits(figures.WorstSwr(), 2) + ")");
  }
  if (limits.fb_min && figures.pattern && figures.WorstFb() < *limits.fb_min) {
    unmet.push_back("F/B >= " + TrimmedDigits(*limits.fb_min, 3) +
                    " dB across the band (the worst is " + FixedDigits(figures.WorstFb(), 2) +
                    " dB)");
  }
  return unmet;
}

}  // namespace vortelan
