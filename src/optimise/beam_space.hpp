#pragma once
// What the search varies in a beam: each element's size and the spacings, as a point of
// a box, and the cut (the lengths a ham cuts and measures) at any point of it.

#include <optional>
#include <string>
#include <vector>

#include "check/model/antenna_lengths.hpp"

namespace vortelan {

// The elements in the screen's order (the reflector, the driven element, the director),
// each one's size (a straight element's length, a loop's side) and its place along the
// boom, the driven element at 0; in metres.
struct BeamCut {
  std::vector<double> size_m;
  std::vector<double> x_m;
};

// One length of the cut list, as a ham measures it.
struct CutLength {
  std::string name;  // "reflector", "director spacing", ...
  double metres = 0;
};

// The cut list: every element's size, then the spacings from the driven element.
std::vector<CutLength> CutLengths(Design design, const BeamCut& cut);

// The cut with cut list entry `index` (of CutLengths) longer by `delta_m`: an element
// grows, a spacing moves its element away from the driven one.
BeamCut Lengthened(const BeamCut& cut, std::size_t index, double delta_m);

// The screen's elements with those of `cut`, for the wire model (scale 1).
AntennaLengths WithCut(const AntennaLengths& screen, const BeamCut& cut);

double BoomLength(const BeamCut& cut);

// The box: element sizes within ±15 % of the screen's; the boom from 0.15 wavelength
// (two elements: 0.08) to 15 % beyond the screen's longest, or to boom_max_m; with three
// elements the reflector takes 25 % to 75 % of the boom.
struct BeamSpace {
  Design design = Design::kYagi;
  std::vector<double> lower, upper;
  std::vector<double> start;  // the screen's design, inside the box

  BeamCut CutAt(const std::vector<double>& point) const;
};

// The box about the screen's beam, or the refusal of a boom limit below the shortest
// boom.
Result<BeamSpace> SpaceOf(const AntennaLengths& screen, double centre_mhz,
                          std::optional<double> boom_max_m);

BeamCut ScreenCut(const AntennaLengths& screen);

}  // namespace vortelan
