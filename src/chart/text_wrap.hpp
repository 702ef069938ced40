#pragma once
// Words run into lines of a given width: a terminal's 80 columns, a picture's titles.
// Pure; a byte counts as a column.

#include <string>
#include <string_view>

namespace vortelan {

// The words of `text` in lines of at most `width` characters, each ended by a newline;
// lines after the first start with `indent` (counted in the width). A word longer than a
// line stands alone on its line.
std::string Wrapped(std::string_view text, std::size_t width, std::string_view indent = "");

}  // namespace vortelan
