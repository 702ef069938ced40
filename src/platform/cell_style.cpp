#include "platform/cell_style.hpp"

#include <array>
#include <cstdint>

namespace vortelan {

int AnsiColour(int pc) {
  // The PC palette holds blue in bit 0 and red in bit 2; ANSI the other way round.
  static constexpr int kLow[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kLow[pc & 7] + (pc & 8);
}

CellStyle StyleOf(const Cell& cell, ColourSupport support) {
  CellStyle style;
  style.blink = cell.blink;
  bool bright = cell.fg >= 8;
  if (support.no_color || support.colours < 8) {
    style.bold = bright;
    style.reverse = cell.bg % 8 != 0;
    return style;
  }
  if (support.colours >= 16) {
    style.fg = AnsiColour(cell.fg);
  } else {
    style.fg = AnsiColour(cell.fg & 7);
    style.bold = bright;
  }
  style.bg = AnsiColour(cell.bg & 7);
  return style;
}

namespace {

// The glyphs that one ncurses ACS letter stands in for; unused places hold 0.
struct AcsGroup {
  char acs;
  std::array<uint8_t, 5> glyphs;
};

constexpr AcsGroup kAcsGroups[] = {
    {'a', {176, 177, 178}},            // shades: the checker board
    {'0', {219, 220, 221, 222, 223}},  // blocks
    {'x', {179, 186}},
    {'q', {196, 205}},
    {'l', {218, 201, 213, 214}},
    {'k', {191, 187, 183, 184}},
    {'m', {192, 200, 211, 212}},
    {'j', {217, 188, 189, 190}},
    {'t', {195, 198, 199, 204}},
    {'u', {180, 181, 182, 185}},
    {'v', {193, 202, 207, 208}},
    {'w', {194, 203, 209, 210}},
    {'n', {197, 206, 215, 216}},
    {'f', {248}},               // degree
    {'g', {241}},               // plus or minus
    {'~', {249, 250, 254, 7}},  // bullet
    {'`', {4}},                 // diamond
    {'-', {24, 30}},            // up arrow
    {'.', {25, 31}},            // down arrow
    {'+', {26, 16}},            // right arrow
    {',', {27, 17}},            // left arrow
    {'{', {227}},               // pi
    {'y', {243}},               // less or equal
    {'z', {242}},               // greater or equal
    {'}', {156}},               // pound sterling
};

constexpr std::array<char, 256> AcsTable() {
  std::array<char, 256> table{};
  for (const AcsGroup& group : kAcsGroups) {
    for (uint8_t glyph : group.glyphs)
      if (glyph != 0) table[glyph] = group.acs;
  }
  return table;
}

constexpr std::array<char, 256> kAcsTable = AcsTable();

}  // namespace

char AcsStandIn(uint8_t glyph) { return kAcsTable[glyph]; }

}  // namespace vortelan
