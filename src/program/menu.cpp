/*
 * Draws a fixed menu, polls for a key and calls the screen function that the key selects, over and
 * over. One table feeds both the drawing and the dispatch, so an entry added there is shown and
 * works without further code. The exit key stands outside the table and is tested first. Colour
 * set on the console carries over from one function to the next.
 */
#include "program/menu.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "screens/delta_loop_screen.hpp"
#include "screens/dipole_screen.hpp"
#include "screens/full_wave_loop_screen.hpp"
#include "screens/inverted_vee_screen.hpp"
#include "screens/quad/quad_screen.hpp"
#include "screens/vertical_screen.hpp"
#include "screens/yagi_screen.hpp"

namespace vortelan {

namespace {

// The menu's table of designs: the key that chooses one, how its entry looks, its screen.
struct Entry {
  char key;
  int key_colour;
  std::string_view label;
  void (*screen)(Console&);
};

constexpr Entry kEntries[] = {
    {'1', 15, "  HALF WAVE DIPOLE", HalfWaveDipoleScreen},
    {'2', 14, "  THREE ELEMENT YAGI", YagiScreen},
    {'3', 13, "  INVERTED VEE", InvertedVeeScreen},
    {'4', 12, "  FULL WAVE LOOP", FullWaveLoopScreen},
    {'5', 11, "  VERTICAL", VerticalScreen},
    {'6', 15, "  QUAD", QuadScreen},
    {'7', 14, "  DELTA LOOP", DeltaLoopScreen},
};

constexpr char kExitKey = '9';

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
    console.SetColor(entry.key_colour, 0);
    console.TabTo(10);
    // The braces make a two-character string such as "1."; parentheses would take the key as a
    // count, and '1' would give 49 dots.
    console.PutText(std::string{entry.key, '.'});
    console.SetColor(10, 0);
    console.PutLine(entry.label);
  }
  console.PutLine();
  console.SetColor(27, 0);
  console.TabTo(10);
  console.PutText(std::string(1, kExitKey));
  console.SetColor(11, 0);
  console.PutText(".");
  console.SetColor(14, 0);
  console.PutLine("  EXIT TO SYSTEM");
}

// Polls until a key comes, writing the prompt on every pass.
Key AwaitChoice(Console& console) {
  for (;;) {
    console.MoveCursor(20, 1);
    console.PutText("ENTER THE NUMBER OF THE ANTENNA TYPE YOU DESIRE:  ");
    // Set after the prompt, so the first pass writes it in the colour DrawMenu left, 14, and later
    // passes in 15.
    console.SetColor(15, 0);
    if (std::optional<Key> key = console.PollKey()) return *key;
  }
}

}  // namespace

void RunMainMenu(Console& console) {
  for (;;) {
    DrawMenu(console);
    Key choice = AwaitChoice(console);
    if (choice.Is(kExitKey)) {
      console.ClearScreen();
      console.EndProgram();
    }
    // Any other key draws the menu again.
    for (const Entry& entry : kEntries) {
      // The loop goes on after a match, so keys in the table must differ: a duplicate would run
      // both screens in turn.
      if (choice.Is(entry.key)) entry.screen(console);
    }
  }
}

}  // namespace vortelan
