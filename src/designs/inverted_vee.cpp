#include "designs/inverted_vee.hpp"

namespace vortelan {

void InvertedVeeScreen(Console&) {}

}  // namespace vortelan
