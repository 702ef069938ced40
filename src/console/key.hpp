#pragma once
// One key as the PC keyboard gives it: an ordinary character (a code page 437 byte) or
// an extended key (a scan code). A small value: printable and comparable.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace vortelan {

class Key {
 public:
  static constexpr Key Char(char c) { return Key(false, static_cast<uint8_t>(c)); }
  static constexpr Key Scan(uint8_t scan_code) { return Key(true, scan_code); }

  constexpr bool extended() const { return extended_; }
  // The character of an ordinary key.
  constexpr char character() const { return static_cast<char>(code_); }
  // The scan code of an extended key.
  constexpr uint8_t scan_code() const { return code_; }
  constexpr bool Is(char c) const { return !extended_ && character() == c; }

  constexpr bool operator==(const Key&) const = default;

  // For messages and tests: 'a', 0x0d for a control character, scan 72.
  std::string Name() const;

 private:
  constexpr Key(bool extended, uint8_t code) : extended_(extended), code_(code) {}

  bool extended_;
  uint8_t code_;
};

// Writes Name(): how GoogleTest shows a key in a failure.
void PrintTo(const Key& key, std::ostream* out);

}  // namespace vortelan
