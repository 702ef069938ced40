#include "numeric/fatal.hpp"

namespace vortelan {

std::string_view ErrorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::kIllegalFunctionCall:
      return "Illegal function call";
    case ErrorCode::kOverflow:
      return "Overflow";
    case ErrorCode::kDeviceTimeout:
      return "Device timeout";
    case ErrorCode::kDeviceFault:
      return "Device fault";
    case ErrorCode::kOutOfPaper:
      return "Out of paper";
    case ErrorCode::kDeviceIoError:
      return "Device I/O error";
    case ErrorCode::kInputPastEndOfFile:
      return "Input past end of file";
    case ErrorCode::kDeviceUnavailable:
      return "Device unavailable";
  }
  return "Unprintable error";
}

namespace {

// Four capital hexadecimal digits.
std::string Hex4(uint16_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, value = static_cast<uint16_t>(value >> 4)) {
    text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  }
  return text;
}

}  // namespace

std::string FormatErrorAddress(const FatalError& error) {
  return Hex4(error.segment) + ":" + Hex4(error.offset);
}

namespace {

// A stable 16-bit number for a source file: its base name hashed (FNV-1a).
uint16_t FileSegment(std::string_view path) {
  auto slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  uint32_t hash = 2166136261u;
  for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
  return static_cast<uint16_t>((hash >> 16) ^ (hash & 0xFFFF));
}

}  // namespace

void RaiseError(ErrorCode code, SourceLocation where) {
  throw FatalError{code, FileSegment(where.file_name()), static_cast<uint16_t>(where.line())};
}

void RaiseBreak() { throw BreakRequest{}; }

}  // namespace vortelan
