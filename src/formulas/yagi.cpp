#include "formulas/yagi.hpp"

#include <bit>
#include <cstdint>

namespace vortelan {

namespace {

// One unit in the last place above the single nearest 140.4: the screen's results
// at 1.2 and 1.08 MHz come out as whole feet only with this value.
constexpr Single kMinSpacingConstant = std::bit_cast<Single>(std::uint32_t{0x430C6667});
constexpr Single kMaxSpacingConstant = 187.2f;

}  // namespace

template <typename Real>
YagiLengths YagiDesign(Single freq) {
  const Real f = Widen<Real>(freq);
  return {
      .driven = Store(476 / f),
      .reflector = Store(501 / f),
      .director = Store(450 / f),
      .spacing_min = Store(Widen<Real>(kMinSpacingConstant) / f),
      .spacing_max = Store(Widen<Real>(kMaxSpacingConstant) / f),
  };
}

template YagiLengths YagiDesign<long double>(Single);
template YagiLengths YagiDesign<double>(Single);

}  // namespace vortelan
