#include "console/key.hpp"

#include <ostream>
#include <string_view>

namespace vortelan {

std::string Key::Name() const {
  if (extended_) return "scan " + std::to_string(code_);
  if (code_ >= 0x20 && code_ < 0x7F) return std::string{'\'', character(), '\''};
  constexpr char kHex[] = "0123456789abcdef";
  return std::string{'0', 'x', kHex[code_ >> 4], kHex[code_ & 0xF]};
}

void PrintTo(const Key& key, std::ostream* out) { *out << key.Name(); }

namespace {

// The letter rows of the PC keyboard and the scan code of their first key.
constexpr struct {
  std::string_view letters;
  uint8_t first;
} kRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

}  // namespace

uint8_t AltLetterScan(char c) {
  // ASCII only: the locale's own case rules (Turkish I) must not change a key.
  char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& row : kRows) {
    auto at = row.letters.find(lower);
    if (at != std::string_view::npos) return static_cast<uint8_t>(row.first + at);
  }
  return 0;
}

bool IsAltLetterScan(uint8_t scan_code) {
  for (const auto& row : kRows) {
    int at = scan_code - row.first;
    if (at >= 0 && at < static_cast<int>(row.letters.size())) return true;
  }
  return false;
}

}  // namespace vortelan
