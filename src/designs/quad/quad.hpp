#pragma once
// The two-element quad's lengths for one frequency, and its feet-and-inches rule.

#include "console/single.hpp"

namespace vortelan {

// All lengths in feet, each rounded to single precision when stored.
struct QuadDesign {
  Single QuadFreq = 0;
  Single ReflSide = 0;
  Single ReflWire = 0;
  Single ReflDrill = 0;
  Single DrivenSide = 0;
  Single DrivenWire = 0;
  Single DrivenDrill = 0;
  Single BoomLen = 0;
};

// The seven results for QuadFreq (MHz, above 0). A result too large for a single
// raises "Overflow".
// Real: the intermediates (single.hpp); the test of the other machines' way also
// instantiates double.
template <typename Real = Extended>
QuadDesign DesignQuad(Single QuadFreq);

struct QuadLength {
  Single feet;    // truncated toward zero
  Single inches;  // whole hundredths, truncated: 0.00 to 11.99
};

// Whole feet and inches of a length in feet; the inches never carry into the feet.
template <typename Real = Extended>
QuadLength QuadSplit(Single length);

}  // namespace vortelan
