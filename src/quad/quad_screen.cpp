#include "quad/quad_screen.hpp"

namespace vortelan {

void QuadScreen(Console&) {}

}  // namespace vortelan
