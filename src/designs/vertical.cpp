#include "designs/vertical.hpp"

namespace vortelan {

VerticalLengths VerticalDesign(Single Freq) {
  const Extended f = Freq;
  return {
      .antenna = Store(234 / f),
      .radial = Store(240 / f),
  };
}

}  // namespace vortelan
