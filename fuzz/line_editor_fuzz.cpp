// Line input under any keys, from any starting place on the screen. After every key:
// the line holds at most 255 characters, the cursor lies inside it, the writing
// position stands on a cell, and the screen shows the line around the cursor.

#include <cstdint>
#include <string>

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "fuzz_check.hpp"
#include "fuzz_keys.hpp"
#include "fuzz_screen.hpp"
#include "numeric/fatal.hpp"

namespace vortelan::fuzz {
namespace {

void CheckEditor(const LineEditor& editor, const Screen& screen, bool linear) {
  const std::string& line = editor.line();
  std::string state = "line " + Quoted(line) + " cursor " + std::to_string(editor.cursor()) +
                      " at " + std::to_string(screen.row()) + "," + std::to_string(screen.col());
  FUZZ_CHECK(line.size() <= LineEditor::kMaxLine, state);
  FUZZ_CHECK(editor.cursor() <= line.size(), state);
  FUZZ_CHECK(screen.row() >= 1 && screen.row() <= Screen::kRows, state);
  FUZZ_CHECK(screen.col() >= 1 && screen.col() <= Screen::kCols, state);
  // Characters still pending are not on the screen yet; a line begun on row 25 scrolls
  // away from its start, so cells and positions no longer run in step.
  if (!editor.pending().empty() || !linear) return;
  long here = (screen.row() - 1L) * Screen::kCols + (screen.col() - 1);
  for (size_t p = 0; p < line.size(); ++p) {
    long cell = here + static_cast<long>(p) - static_cast<long>(editor.cursor());
    if (cell < 0 || cell >= static_cast<long>(Screen::kTextRows) * Screen::kCols) continue;
    uint8_t glyph = screen
                        .At(static_cast<int>(1 + cell / Screen::kCols),
                            static_cast<int>(1 + cell % Screen::kCols))
                        .glyph;
    FUZZ_CHECK(
        glyph == static_cast<uint8_t>(line[p]),
        state + ": cell of position " + std::to_string(p) + " shows " + std::to_string(glyph));
  }
}

// EditLine, with the checks after every key.
std::string EditCheckedLine(Console& console, bool linear) {
  LineEditor editor(console);
  CheckEditor(editor, console.screen(), linear);
  while (!editor.done()) {
    auto key = console.WaitKey(editor.cursor_shape());
    if (!key) RaiseError(ErrorCode::kInputPastEndOfFile);
    editor.Feed(*key);
    CheckEditor(editor, console.screen(), linear);
  }
  return editor.line();
}

}  // namespace
}  // namespace vortelan::fuzz

// Input: a byte for the starting row (and the key line), one for the column, one for
// the prompt's length and the kind of entry, then the keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vortelan;
  using namespace vortelan::fuzz;
  if (size < 3) return 0;
  CheckedTerminal terminal;
  QueueKeys(data + 3, size - 3, terminal);
  Console console(terminal);
  Screen& screen = console.screen();
  bool key_line = (data[0] & 0x80) != 0;
  screen.set_key_line(key_line);
  console.SetColor(data[2] & 0x1F, 0);
  int row = 1 + (data[0] & 0x7F) % (key_line ? 24 : 25);
  console.MoveCursor(row, 1 + data[1] % 80);
  std::string prompt(data[2] % 96, 'P');
  int kind = data[2] / 96;  // 0 and 1: bare lines; 2: numbers and texts

  try {
    for (;;) {
      if (kind < 2) {
        console.PutText(prompt);
        bool linear = screen.row() < Screen::kRows;
        std::string line = EditCheckedLine(console, linear);
        FUZZ_CHECK(line.size() <= LineEditor::kMaxLine, "line of " + std::to_string(line.size()));
        screen.LineEnd();
      } else {
        Single number = 0;
        std::string text;
        console.InputNumber(prompt, number);
        FUZZ_CHECK(screen.col() == 1, "column " + std::to_string(screen.col()) + " after entry");
        console.InputText(prompt, text);
        FUZZ_CHECK(text.size() <= LineEditor::kMaxLine, "text of " + std::to_string(text.size()));
        FUZZ_CHECK(screen.col() == 1, "column " + std::to_string(screen.col()) + " after entry");
      }
    }
  } catch (const FatalError& error) {
    FUZZ_CHECK(error.code == ErrorCode::kInputPastEndOfFile,
               "error " + std::to_string(static_cast<int>(error.code)));
  } catch (const BreakRequest&) {
  }
  CheckScreen(screen, CursorShape::kHidden, true);
  return 0;
}
