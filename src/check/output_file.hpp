#pragma once
// Writing a whole file that the user named (--svg, --csv), every failure a message.

#include <string>
#include <string_view>

namespace vortelan {

// Creates or truncates `path` and writes `text` to it; empty when all of it arrived, else
// "cannot write PATH: reason".
std::string WriteWholeFile(const std::string& path, std::string_view text);

}  // namespace vortelan
