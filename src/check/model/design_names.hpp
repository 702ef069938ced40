#pragma once
// The names of designs and grounds on the command line and in reports, and the
// electrical constants of the grounds.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/model/antenna_lengths.hpp"
#include "check/model/check_options.hpp"

namespace vortelan {

// "dipole", "yagi", "vee", "loop", "vertical", "quad", "delta".
std::string_view DesignName(Design design);
std::optional<Design> DesignFromName(std::string_view name);
inline constexpr Design kAllDesigns[] = {Design::kDipole, Design::kYagi,     Design::kVee,
                                         Design::kLoop,   Design::kVertical, Design::kQuad,
                                         Design::kDelta};

// "half-wave dipole", ... as the menu names them.
std::string_view DesignTitle(Design design);

// Whether a pattern toward +x belongs in the report.
bool IsBeam(Design design);

// How the design's resonance goes with one scale on all its lengths: as scale^exponent.
double ResonanceExponent(Design design);

std::string_view GroundName(Ground ground);  // "free", "perfect", "poor", "average", "good"
std::optional<Ground> GroundFromName(std::string_view name);

struct GroundConstants {
  double relative_permittivity = 0;
  double conductivity_s_per_m = 0;
};
// For the real grounds (poor, average, good).
GroundConstants ConstantsOf(Ground ground);

// "average ground (εr 13, σ 0.005 S/m)", "free space", "perfect ground"; ASCII when !utf8.
std::string GroundDescription(Ground ground, bool utf8);

// The heights the antenna hangs by: the feed point's, and the loops' centre (where
// --height puts them) above their feed; the vee's apex is its feed point.
struct NamedHeight {
  std::string_view name;  // "centre", "feed point", "apex (feed point)"
  double metres = 0;
};
std::vector<NamedHeight> NamedHeights(Design design, double height_m, double feed_height_m);

// The deck's comment lines: the design, the frequency, every shown length in feet and
// inches and in metres, the heights and the ground.
std::vector<std::string> DeckComments(const AntennaLengths& lengths,
                                      const std::vector<ShownLength>& shown,
                                      const CheckOptions& options, double height_m,
                                      double feed_height_m);

}  // namespace vortelan
