#include "program/menu.hpp"

#include <string_view>

#include "console/console.hpp"
#include "console/keys.hpp"
#include "designs/delta_loop_screen.hpp"
#include "designs/dipole_screen.hpp"
#include "designs/full_wave_loop_screen.hpp"
#include "designs/inverted_vee_screen.hpp"
#include "designs/quad/quad_screen.hpp"
#include "designs/vertical_screen.hpp"
#include "designs/yagi_screen.hpp"

namespace vortelan {

namespace {

constexpr std::string_view kSelection = "12345679";

struct Entry {
  std::string_view number;
  int number_colour;
  std::string_view label;
  void (*screen)(Console&);
};

constexpr Entry kEntries[] = {
    {"1.", 15, "  HALF WAVE DIPOLE", HalfWaveDipoleScreen},
    {"2.", 14, "  THREE ELEMENT YAGI", YagiScreen},
    {"3.", 13, "  INVERTED VEE", InvertedVeeScreen},
    {"4.", 12, "  FULL WAVE LOOP", FullWaveLoopScreen},
    {"5.", 11, "  VERTICAL", VerticalScreen},
    {"6.", 15, "  QUAD", QuadScreen},
    {"7.", 14, "  DELTA LOOP", DeltaLoopScreen},
};

void DrawMenu(Console& console) {
  console.ClearScreen();
  console.SetColor(14, 0);
  console.MoveCursor(1, 24);
  console.PutLine("VORTELAN");
  console.SetColor(12, 0);
  console.MoveCursor(2, 15);
  console.PutLine("WIRE ANTENNA DIMENSION CALCULATOR");
  console.SetColor(11, 0);
  console.MoveCursor(3, 18);
  console.PutLine("FOR THE RADIO AMATEUR");
  console.MoveCursor(6, 1);
  console.SetColor(15, 0);
  console.PutLine("CALCULATIONS ARE AVAILABLE FOR THE FOLLOWING ANTENNA TYPES:");
  console.PutLine();
  for (const Entry& entry : kEntries) {
    console.SetColor(entry.number_colour, 0);
    console.TabTo(10);
    console.PutText(entry.number);
    console.SetColor(10, 0);
    console.PutLine(entry.label);
  }
  console.PutLine();
  console.SetColor(27, 0);
  console.TabTo(10);
  console.PutText("9");
  console.SetColor(11, 0);
  console.PutText(".");
  console.SetColor(14, 0);
  console.PutLine("  EXIT TO SYSTEM");
}

// Polls until a key comes, writing the prompt on every pass.
std::string AwaitChoice(Console& console) {
  for (;;) {
    console.MoveCursor(20, 1);
    console.PutText("ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:  ");
    console.SetColor(15, 0);
    std::string key = console.PollKey();
    if (!key.empty()) return key;
  }
}

}  // namespace

void RunMainMenu(Console& console) {
  for (;;) {
    DrawMenu(console);
    size_t p = KeyPosition(kSelection, AwaitChoice(console));
    if (p == 8) {
      console.ClearScreen();
      console.EndProgram();
    }
    if (p >= 1) kEntries[p - 1].screen(console);
  }
}

}  // namespace vortelan
