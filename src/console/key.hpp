#pragma once
// One key as the PC keyboard gives it: an ordinary character (a code page 437 byte) or
// an extended key (a scan code). A small value: printable and comparable. Beside it,
// the PC keyboard's scan codes and the helpers that read keys.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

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

namespace scan {
// Ctrl-Break: no PC key has scan code 0, so the terminal delivers Ctrl-Break as code 0, 0.
inline constexpr uint8_t kBreak = 0;
inline constexpr uint8_t kCtrl2 = 3;  // Ctrl-2, the null character
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kF1 = 59;  // F1-F10: 59-68
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kShiftF1 = 84;  // Shift-F1 to F10: 84-93
inline constexpr uint8_t kCtrlF1 = 94;   // Ctrl-F1 to F10: 94-103
inline constexpr uint8_t kAltF1 = 104;   // Alt-F1 to F10: 104-113
inline constexpr uint8_t kCtrlPrintScreen = 114;
inline constexpr uint8_t kCtrlLeft = 115;
inline constexpr uint8_t kCtrlRight = 116;
inline constexpr uint8_t kCtrlEnd = 117;
inline constexpr uint8_t kCtrlPageDown = 118;
inline constexpr uint8_t kCtrlHome = 119;
inline constexpr uint8_t kAlt1 = 120;  // Alt-1 to Alt-9, Alt-0, Alt--, Alt-=: 120-131
inline constexpr uint8_t kCtrlPageUp = 132;
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;
inline constexpr uint8_t kShiftF11 = 135;
inline constexpr uint8_t kShiftF12 = 136;
inline constexpr uint8_t kCtrlF11 = 137;
inline constexpr uint8_t kCtrlF12 = 138;
inline constexpr uint8_t kAltF11 = 139;
inline constexpr uint8_t kAltF12 = 140;
}  // namespace scan

// The scan code of Alt with a letter (either case), 0 when c is not a letter.
uint8_t AltLetterScan(char c);
// Whether scan_code is that of Alt with a letter.
bool IsAltLetterScan(uint8_t scan_code);

// The 1-based position of an ordinary key in choices; 0 for any other key, extended
// keys included.
inline size_t KeyPosition(std::string_view choices, Key key) {
  if (key.extended()) return 0;
  size_t at = choices.find(key.character());
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace vortelan
