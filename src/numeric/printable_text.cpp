#include "numeric/printable_text.hpp"

namespace vortelan {

namespace {

void Escape(unsigned char byte, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// The length of the valid UTF-8 sequence at the start of `text` (its code point in
// `code`), or 0.
size_t Utf8Length(std::string_view text, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        Escape(byte, shown);
      } else {
        shown += static_cast<char>(byte);
      }
      text.remove_prefix(1);
      continue;
    }
    char32_t code = 0;
    const size_t length = Utf8Length(text, code);
    if (length == 0) {
      Escape(byte, shown);
      text.remove_prefix(1);
    } else if (code <= 0x9F) {
      for (size_t i = 0; i < length; ++i) Escape(static_cast<unsigned char>(text[i]), shown);
      text.remove_prefix(length);
    } else {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return shown;
}

}  // namespace vortelan
