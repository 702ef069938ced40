#pragma once
// Code page 437 glyphs and Unicode.

#include <cstdint>
#include <string>

namespace vortelan {

// The Unicode character of a code page 437 glyph (0 is a blank).
char32_t Cp437ToUnicode(uint8_t code);

// The same as UTF-8 text.
std::string Cp437ToUtf8(uint8_t code);

// The code page 437 code of a Unicode character, or -1 when it has none.
int UnicodeToCp437(char32_t c);

}  // namespace vortelan
