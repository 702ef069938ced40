#pragma once
// Text that the program echoes (an argument, a path, a TMPDIR, nec2c's messages) made
// safe to show on a terminal. Pure.

#include <string>
#include <string_view>

namespace vortelan {

// `text` with every control character escaped, so that none reaches the terminal: C0
// and DEL as \xNN, C1 written in UTF-8 (U+0080 to U+009F) as \xC2\xNN, and any byte that
// is not part of valid UTF-8 (a lone 0x9B is CSI to a Latin-1 terminal) as \xNN. Other
// UTF-8 characters pass as they are.
std::string Printable(std::string_view text);

}  // namespace vortelan
