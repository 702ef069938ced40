#include "check/model/search_goal.hpp"

#include <charconv>
#include <cmath>

#include "numeric/plain_number.hpp"

namespace vortelan {

namespace {

std::optional<double> Weight(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

Result<Goal> ParseGoal(std::string_view text) {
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
        return Failure{"--goal: the weight in '" + std::string(item) + "' is not a number above 0"};
      }
      weight = *value;
    }
    double* slot = name == "gain"  ? &goal.gain
                   : name == "fb"  ? &goal.fb
                   : name == "swr" ? &goal.swr
                                   : nullptr;
    if (!slot) {
      return Failure{"--goal: '" + std::string(name) +
                     "' is not a goal (gain, fb or swr, or a mix such as gain,fb=0.5)"};
    }
    if (*slot > 0) {
      return Failure{"--goal: '" + std::string(name) + "' is given twice"};
    }
    *slot = weight;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return goal;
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

}  // namespace vortelan
