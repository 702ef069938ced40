#pragma once
// The split of a length into whole feet and inches that the single-frequency designs
// show their lengths in (the quad has a rule of its own). Pure.

#include "numeric/single.hpp"

namespace vortelan {

// A length in whole feet and inches; the inches carry the length's sign.
struct FeetInches {
  Single len_feet = 0;
  Single len_inches = 0;
};

// Whole feet of the magnitude of length_feet, and the inches left over with its sign.
template <typename Real = Extended>
FeetInches SplitFeetInches(Single length_feet);

}  // namespace vortelan
