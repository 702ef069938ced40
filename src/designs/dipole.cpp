#include "designs/dipole.hpp"

namespace vortelan {

void HalfWaveDipoleScreen(Console&) {}

}  // namespace vortelan
