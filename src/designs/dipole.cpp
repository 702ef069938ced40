#include "designs/dipole.hpp"

namespace vortelan {

DipoleLengths DipoleDesign(Single Freq) {
  return {
      .total = Store(468 / Extended{Freq}),
      .arm = Store(468 / (Extended{Freq} * 2)),
  };
}

}  // namespace vortelan
