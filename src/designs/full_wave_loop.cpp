#include "designs/full_wave_loop.hpp"

namespace vortelan {

void FullWaveLoopScreen(Console&) {}

}  // namespace vortelan
