#pragma once
// Case folded in ASCII alone, the same in every locale.

#include <string>
#include <string_view>

namespace vortelan {

// "RG-213" -> "rg-213"; bytes outside A-Z are kept as they are.
std::string AsciiLower(std::string_view text);

}  // namespace vortelan
