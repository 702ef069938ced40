#include "designs/delta_loop.hpp"

namespace vortelan {

void DeltaLoopScreen(Console&) {}

}  // namespace vortelan
