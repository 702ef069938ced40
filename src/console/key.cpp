#include "console/key.hpp"

#include <ostream>

namespace vortelan {

std::string Key::Name() const {
  if (extended_) return "scan " + std::to_string(code_);
  if (code_ >= 0x20 && code_ < 0x7F) return std::string{'\'', character(), '\''};
  constexpr char kHex[] = "0123456789abcdef";
  return std::string{'0', 'x', kHex[code_ >> 4], kHex[code_ & 0xF]};
}

void PrintTo(const Key& key, std::ostream* out) { *out << key.Name(); }

}  // namespace vortelan
