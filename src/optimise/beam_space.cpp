#include "optimise/beam_space.hpp"

#include <algorithm>
#include <cmath>

#include "numeric/plain_number.hpp"

namespace vortelan {

namespace {

constexpr double kLightMetresPerMicrosecond = 299.792458;
constexpr double kSizeRange = 0.15;
constexpr double kShortestBoomThree = 0.15;  // wavelengths
constexpr double kShortestBoomTwo = 0.08;
constexpr double kShareLow = 0.25, kShareHigh = 0.75;

bool ThreeElements(const BeamCut& cut) { return cut.size_m.size() == 3; }

std::string_view ElementName(Design design, std::size_t i, std::size_t count) {
  const bool loop = design != Design::kYagi;
  if (count == 2) return i == 0 ? "reflector side" : "driven side";
  if (i == 0) return loop ? "reflector side" : "reflector";
  if (i == 1) return loop ? "driven side" : "driven element";
  return loop ? "director side" : "director";
}

// The screen's spacing range, from the lengths it shows ("spacing at least/at most").
std::optional<double> ShownFeet(const AntennaLengths& screen, std::string_view name) {
  for (const ShownLength& length : screen.shown)
    if (length.name == name) return length.feet;
  return std::nullopt;
}

}  // namespace

std::vector<CutLength> CutLengths(Design design, const BeamCut& cut) {
  std::vector<CutLength> lengths;
  for (std::size_t i = 0; i < cut.size_m.size(); ++i)
    lengths.push_back({std::string(ElementName(design, i, cut.size_m.size())), cut.size_m[i]});
  lengths.push_back({"reflector spacing", -cut.x_m[0]});
  if (ThreeElements(cut)) lengths.push_back({"director spacing", cut.x_m[2]});
  return lengths;
}

BeamCut Lengthened(const BeamCut& cut, std::size_t index, double delta_m) {
  BeamCut longer = cut;
  if (index < cut.size_m.size()) {
    longer.size_m[index] += delta_m;
  } else if (index == cut.size_m.size()) {
    longer.x_m[0] -= delta_m;
  } else {
    longer.x_m[2] += delta_m;
  }
  return longer;
}

AntennaLengths WithCut(const AntennaLengths& screen, const BeamCut& cut) {
  AntennaLengths lengths = screen;
  for (std::size_t i = 0; i < lengths.elements.size() && i < cut.size_m.size(); ++i) {
    lengths.elements[i].size_ft = cut.size_m[i] / kMetresPerFoot;
    lengths.elements[i].x_ft = cut.x_m[i] / kMetresPerFoot;
  }
  return lengths;
}

double BoomLength(const BeamCut& cut) { return cut.x_m.back() - cut.x_m.front(); }

BeamCut ScreenCut(const AntennaLengths& screen) {
  BeamCut cut;
  for (const Element& element : screen.elements) {
    cut.size_m.push_back(element.size_ft * kMetresPerFoot);
    cut.x_m.push_back(element.x_ft * kMetresPerFoot);
  }
  return cut;
}

// The point: the sizes, then the boom, then (three elements) the reflector's share of it.
BeamCut BeamSpace::CutAt(const std::vector<double>& point) const {
  BeamCut cut;
  const std::size_t count = design == Design::kQuad ? 2 : 3;
  cut.size_m.assign(point.begin(), point.begin() + static_cast<std::ptrdiff_t>(count));
  const double boom = point[count];
  if (count == 2) {
    cut.x_m = {-boom, 0};
  } else {
    const double share = point[count + 1];
    cut.x_m = {-boom * share, 0, boom * (1 - share)};
  }
  return cut;
}

Result<BeamSpace> SpaceOf(const AntennaLengths& screen, double centre_mhz,
                          std::optional<double> boom_max_m) {
  BeamSpace space;
  space.design = screen.design;
  const BeamCut cut = ScreenCut(screen);
  for (double size : cut.size_m) {
    space.lower.push_back(size * (1 - kSizeRange));
    space.upper.push_back(size * (1 + kSizeRange));
    space.start.push_back(size);
  }
  const bool three = ThreeElements(cut);
  const double wavelength = kLightMetresPerMicrosecond / centre_mhz;
  const double screen_boom = BoomLength(cut);
  // The Yagi's and the delta's screens give a range of spacings; the quad's its one boom.
  double longest = screen_boom;
  if (auto most = ShownFeet(screen, "spacing at most")) longest = 2 * *most * kMetresPerFoot;
  const double shortest = (three ? kShortestBoomThree : kShortestBoomTwo) * wavelength;
  double boom_high = longest * (1 + kSizeRange);
  if (boom_max_m) {
    if (*boom_max_m < shortest) {
      return Failure{"--boom-max of " + FixedDigits(*boom_max_m, 3) +
                     " m is shorter than the shortest boom the search takes, " +
                     FixedDigits(shortest, 3) + " m (" + TrimmedDigits(shortest / wavelength, 2) +
                     " wavelength)"};
    }
    boom_high = std::min(boom_high, *boom_max_m);
  }
  space.lower.push_back(shortest);
  space.upper.push_back(boom_high);
  space.start.push_back(std::clamp(screen_boom, shortest, boom_high));
  if (three) {
    space.lower.push_back(kShareLow);
    space.upper.push_back(kShareHigh);
    space.start.push_back(-cut.x_m[0] / screen_boom);
  }
  return space;
}

}  // namespace vortelan
