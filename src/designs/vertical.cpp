#include "designs/vertical.hpp"

namespace vortelan {

void VerticalScreen(Console&) {}

}  // namespace vortelan
