#include "platform/cell_style.hpp"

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

char AcsStandIn(uint8_t glyph) {
  switch (glyph) {
    case 176:
    case 177:
    case 178:
      return 'a';  // shades: the checker board
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
      return '0';  // blocks
    case 179:
    case 186:
      return 'x';
    case 196:
    case 205:
      return 'q';
    case 218:
    case 201:
    case 213:
    case 214:
      return 'l';
    case 191:
    case 187:
    case 183:
    case 184:
      return 'k';
    case 192:
    case 200:
    case 211:
    case 212:
      return 'm';
    case 217:
    case 188:
    case 189:
    case 190:
      return 'j';
    case 195:
    case 198:
    case 199:
    case 204:
      return 't';
    case 180:
    case 181:
    case 182:
    case 185:
      return 'u';
    case 193:
    case 202:
    case 207:
    case 208:
      return 'v';
    case 194:
    case 203:
    case 209:
    case 210:
      return 'w';
    case 197:
    case 206:
    case 215:
    case 216:
      return 'n';
    case 248:
      return 'f';  // degree
    case 241:
      return 'g';  // plus or minus
    case 249:
    case 250:
    case 254:
    case 7:
      return '~';  // bullet
    case 4:
      return '`';  // diamond
    case 24:
    case 30:
      return '-';  // up arrow
    case 25:
    case 31:
      return '.';  // down arrow
    case 26:
    case 16:
      return '+';  // right arrow
    case 27:
    case 17:
      return ',';  // left arrow
    case 227:
      return '{';  // pi
    case 243:
      return 'y';  // less or equal
    case 242:
      return 'z';  // greater or equal
    case 156:
      return '}';  // pound sterling
    default:
      return 0;
  }
}

}  // namespace vortelan
