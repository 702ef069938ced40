#include "screens/quad/quad_questions.hpp"

#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "console/key.hpp"
#include "screens/quad/quad_report.hpp"

namespace vortelan {

namespace {

// Positions 1-2 answer yes, 3-4 no.
constexpr std::string_view kAnswers = "YyNn";

}  // namespace

void OfferHardCopy(Console& console, const QuadLengths& design) {
  for (;;) {
    console.PutLine();
    console.PutText("DO YOU WANT A HARD COPY OUTPUT (Y/N)?");
    console.PutLine();
    std::optional<Key> quad_key;
    while (!quad_key) quad_key = console.PollKey();
    size_t answer = KeyPosition(kAnswers, *quad_key);
    if (answer == 1 || answer == 2) {
      PrintQuadCopy(console, design);
      return;
    }
    if (answer == 3 || answer == 4) {
      // The rerun question clears again; this first clear belongs to the answer.
      console.ClearScreen();
      return;
    }
    // Each refused round writes below the last; the screen scrolls once it is full.
    console.PutLine("INVALID ENTRY, TRY AGAIN.");
    console.Beep();
  }
}

bool AskRerun(Console& console) {
  console.ClearScreen();
  std::optional<Key> quad_key;
  while (!quad_key) {
    console.MoveCursor(20, 15);
    console.PutText("Do you want to rerun the program (Y/N)?");
    console.PutLine();
    quad_key = console.PollKey();
  }
  size_t answer = KeyPosition(kAnswers, *quad_key);
  return answer == 1 || answer == 2;
}

}  // namespace vortelan
