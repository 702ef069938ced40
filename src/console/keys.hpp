#pragma once
// The PC keyboard's scan codes and the helpers that read keys.

#include <cstdint>
#include <string_view>

#include "console/key.hpp"

namespace vortelan {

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

constexpr Key ExtendedKey(uint8_t scan_code) { return Key::Scan(scan_code); }

// The 1-based position of an ordinary key in choices; 0 for any other key, extended
// keys included.
inline size_t KeyPosition(std::string_view choices, Key key) {
  if (key.extended()) return 0;
  size_t at = choices.find(key.character());
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace vortelan
