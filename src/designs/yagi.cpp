#include "designs/yagi.hpp"

namespace vortelan {

void YagiScreen(Console&) {}

}  // namespace vortelan
