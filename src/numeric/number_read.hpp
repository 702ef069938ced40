#pragma once
// Reading a typed line as a single-precision number or as a text. Pure.

#include <string>
#include <string_view>

#include "numeric/single.hpp"

namespace vortelan {

enum class ReadStatus {
  kOk,
  kRefused,       // refused without an error text
  kOverflow,      // refused with "Overflow"
  kTypeMismatch,  // refused with "Type mismatch"
};

struct NumberReading {
  ReadStatus status = ReadStatus::kRefused;
  Single value = 0;
};

struct TextReading {
  ReadStatus status = ReadStatus::kRefused;
  std::string text;
};

NumberReading ReadNumber(std::string_view line);
TextReading ReadText(std::string_view line);

}  // namespace vortelan
