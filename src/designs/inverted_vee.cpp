#include "designs/inverted_vee.hpp"

#include <cmath>

namespace vortelan {

InvertedVeeLengths InvertedVeeDesign(Single Freq, Single Height) {
  InvertedVeeLengths lengths{};
  lengths.leg = Store(468 / (Extended{Freq} * 2));
  const Extended leg = lengths.leg;
  const Extended height = Height;
  lengths.ground_squared = Store(leg * leg - height * height);
  if (lengths.reaches()) lengths.ground = Store(std::sqrt(Extended{lengths.ground_squared}));
  return lengths;
}

}  // namespace vortelan
