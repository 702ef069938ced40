#pragma once
// How a screen cell looks on a terminal: its ANSI colours and attributes, and the
// stand-in for its glyph where the locale cannot show code page 437.

#include <cstdint>

#include "console/screen.hpp"

namespace vortelan {

struct ColourSupport {
  int colours = 0;        // the terminal's colour count (0: none)
  bool no_color = false;  // the user asked for no colour (NO_COLOR)
};

struct CellStyle {
  int fg = -1;  // ANSI colour 0-15, -1 for the terminal's own
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  bool operator==(const CellStyle&) const = default;
};

// The ANSI colour of PC colour 0-15 (PC 1 blue is ANSI 4, PC 4 red is ANSI 1, and so on;
// 8-15 are the bright forms, ANSI 8-15).
int AnsiColour(int pc);

// Bright colours as ANSI 8-15 where the terminal has 16 colours, else as bold; without
// colour, bright as bold and a coloured background as reverse video.
CellStyle StyleOf(const Cell& cell, ColourSupport support);

// The ncurses line-drawing character (the key of acs_map) that stands in for a code page
// 437 glyph outside ASCII, or 0 when there is none.
char AcsStandIn(uint8_t glyph);

}  // namespace vortelan
