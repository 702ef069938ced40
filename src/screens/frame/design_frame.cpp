#include "screens/frame/design_frame.hpp"

#include "console/console.hpp"
#include "screens/frame/entry_field.hpp"

namespace vortelan {

namespace {

constexpr std::string_view kFrequencyPrompt = "INPUT DESIRED CENTER FREQUENCY IN MHZ.:  ";
constexpr std::string_view kAnotherQuestion = "WANT TO TRY ANOTHER FREQUENCY (Y OR N)?  ";

// Clears the screen and reads the frequency until it is at least 1.
Single ReadDesignFrequency(Console& console, std::string_view heading) {
  Single freq = 0;
  do {
    console.ClearScreen();
    console.SetColor(11, 0);
    console.PutLine(heading);
    console.SetColor(10, 0);
    DrawEntryField(console, 3, 42, 7);
    console.MoveCursor(3, 1);
    console.InputNumber(kFrequencyPrompt, freq);
  } while (freq < 1);
  return freq;
}

void RunFrame(Console& console, std::string_view heading, DesignBody body, bool opens_results) {
  for (;;) {
    Single freq = ReadDesignFrequency(console, heading);
    if (opens_results) OpenResults(console);
    body(console, freq);
    Key answer = AskAnotherFrequency(console);
    if (!answer.Is('Y') && !answer.Is('y')) return;
  }
}

}  // namespace

void PutResultLines(Console& console, std::initializer_list<ResultLine> lines) {
  for (const ResultLine& line : lines) {
    FeetInches length = SplitFeetInches(line.length_feet);
    console.PutUsing(line.tmpl, {length.len_feet, length.len_inches});
    if (line.empty_line_behind) console.PutLine();
  }
}

void RunDesignScreen(Console& console, std::string_view heading, DesignBody results) {
  RunFrame(console, heading, results, true);
}

void RunDesignScreenWithEntry(Console& console, std::string_view heading,
                              DesignBody entry_and_results) {
  RunFrame(console, heading, entry_and_results, false);
}

void OpenResults(Console& console) {
  console.SetColor(14, 0);
  console.PutLine();
}

Key AskAnotherFrequency(Console& console) {
  for (;;) {
    console.MoveCursor(22, 5);
    console.SetColor(13, 0);
    console.PutLine(kAnotherQuestion);
    if (std::optional<Key> key = console.PollKey()) return *key;
  }
}

}  // namespace vortelan
