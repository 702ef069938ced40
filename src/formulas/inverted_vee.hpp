#pragma once
// The inverted vee's leg and the distance at which a leg's end meets the ground.

#include "numeric/single.hpp"

namespace vortelan {

struct InvertedVeeLengths {
  Single leg;
  // Leg squared less height squared; below 0 when a leg cannot reach the ground.
  Single ground_squared;
  // Meaningful only when reaches().
  Single ground;

  bool reaches() const { return ground_squared >= 0; }
};

// Raises "Overflow" when the squared ground distance does not fit a single
// (heights of about 1.84E19 feet and more).
template <typename Real = Extended>
InvertedVeeLengths InvertedVeeDesign(Single freq, Single height);

}  // namespace vortelan
