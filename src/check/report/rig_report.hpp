#pragma once
// What a check means at the rig: the feed line's transformation and loss, the matching
// remedy at resonance, and how the 2:1 range sits in the band. Pure; the text and the
// JSON both take their figures from here.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check/engine/check_report.hpp"
#include "rf/bands.hpp"
#include "rf/insulation.hpp"
#include "rf/matching.hpp"
#include "rf/transmission_line.hpp"

namespace vortelan {

struct FeedlineFigures {
  bool trimmed = false;  // the trimmed antenna (else as designed, which has no trim)
  rf::Impedance antenna;
  rf::Impedance rig;
  double rig_swr = 0;  // on the check's z0
  rf::LineLoss loss;
};

// The antenna at FREQ seen through --feedline; none without one.
std::optional<FeedlineFigures> FeedlineOf(const CheckReport& report);

// The pictures' curve (as designed) as the rig sees it through --feedline; empty without a
// feed line.
std::vector<rf::ImpedancePoint> RigSweep(const CheckReport& report);

// The remedy for the antenna at resonance (trimmed, else as designed); none without one.
std::optional<rf::Matching> MatchingOf(const CheckReport& report);

struct BandCheck {
  rf::Band band;
  std::optional<rf::BandCoverage> coverage;  // none: no 2:1 range in the sweep
  bool trimmed = false;                      // a trim was made: the next is its range's
  std::optional<rf::BandCoverage> trimmed_coverage;
};
std::optional<BandCheck> BandOf(const CheckReport& report);

// The report's rows of these figures, label and value; `ohm` is " Ω" or " ohm".
std::vector<std::pair<std::string, std::string>> RigRows(const CheckReport& report,
                                                         const std::string& ohm);

// "pvc 0.8 mm (εr 2.88)", the wire's jacket as the report names it.
std::string InsulationText(const rf::Insulation& insulation, double wire_mm, bool utf8);

}  // namespace vortelan
