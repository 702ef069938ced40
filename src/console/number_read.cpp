#include "console/number_read.hpp"

#include <cstdlib>

namespace vortelan {

// Placeholder readers until the full reading rules land.
NumberReading ReadNumber(std::string_view line) {
  std::string text(line);
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  while (*end == ' ') ++end;
  if (*end != '\0') return {ReadStatus::kRefused, 0};
  return {ReadStatus::kOk, value};
}

TextReading ReadText(std::string_view line) { return {ReadStatus::kOk, std::string(line)}; }

}  // namespace vortelan
