#include "console/keys.hpp"

#include <cctype>
#include <string_view>

namespace vortelan {

uint8_t AltLetterScan(char c) {
  // The letter rows of the PC keyboard and the scan code of their first key.
  static constexpr struct {
    std::string_view letters;
    uint8_t first;
  } kRows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& row : kRows) {
    auto at = row.letters.find(lower);
    if (at != std::string_view::npos) return static_cast<uint8_t>(row.first + at);
  }
  return 0;
}

}  // namespace vortelan
