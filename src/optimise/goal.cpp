#include "optimise/goal.hpp"

#include <algorithm>
#include <charconv>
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

std::optional<double> Weight(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

double AcrossBand::WorstGain() const { return Worst(points, &BandPoint::gain_dbi, false); }
double AcrossBand::WorstFb() const { return Worst(points, &BandPoint::fb_db, false); }
double AcrossBand::WorstSwr() const { return Worst(points, &BandPoint::swr, true); }

GoalParse ParseGoal(std::string_view text) {
  GoalParse parse;
  Goal goal{0, 0, 0};
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    std::string_view name = item.substr(0, item.find('='));
    double weight = 1;
    if (item.find('=') != std::string_view::npos) {
      std::optional<double> value = Weight(item.substr(item.find('=') + 1));
      if (!value) {
        parse.error = "--goal: the weight in '" + std::string(item) + "' is not a number above 0";
        return parse;
      }
      weight = *value;
    }
    double* slot = name == "gain"  ? &goal.gain
                   : name == "fb"  ? &goal.fb
                   : name == "swr" ? &goal.swr
                                   : nullptr;
    if (!slot) {
      parse.error = "--goal: '" + std::string(name) +
                    "' is not a goal (gain, fb or swr, or a mix such as gain,fb=0.5)";
      return parse;
    }
    if (*slot > 0) {
      parse.error = "--goal: '" + std::string(name) + "' is given twice";
      return parse;
    }
    *slot = weight;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  parse.goal = goal;
  return parse;
}

std::string GoalText(const Goal& goal) {
  std::string text;
  auto add = [&](double weight, std::string_view what) {
    if (!(weight > 0)) return;
    if (!text.empty()) text += " + ";
    if (weight != 1) text += TrimmedDigits(weight, 3) + " x ";
    text += what;
  };
  const bool alone = (goal.gain > 0) + (goal.fb > 0) + (goal.swr > 0) == 1;
  add(goal.gain, alone ? "the highest worst-case forward gain" : "worst-case gain (dBi)");
  add(goal.fb, alone ? "the highest worst-case front-to-back" : "worst-case F/B (dB)");
  add(goal.swr, alone ? "the lowest worst-case SWR" : "worst-case SWR (subtracted)");
  return text;
}

bool NeedsPattern(const Goal& goal, const Limits& limits) {
  return goal.gain > 0 || goal.fb > 0 || limits.fb_min.has_value();
}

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
