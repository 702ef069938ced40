#include "quad/quad_copy.hpp"

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "quad/quad_report.hpp"

namespace vortelan {

namespace {

// The 1-based position of key in "YyNn"; 0 for any other key, extended keys included.
int AnswerPosition(const std::string& key) {
  constexpr std::string_view kAnswers = "YyNn";
  if (key.size() != 1) return 0;
  size_t at = kAnswers.find(key[0]);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace

void OfferHardCopy(Console& console, const QuadDesign& design) {
  for (;;) {
    console.PutLine();
    std::string QuadKey;
    console.PutText("DO YOU WANT A HARD COPY OUTPUT (Y/N)?");
    console.PutLine(QuadKey);
    while (QuadKey.empty()) QuadKey = console.PollKey();
    int answer = AnswerPosition(QuadKey);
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
  std::string QuadKey;
  while (QuadKey.empty()) {
    console.MoveCursor(20, 15);
    console.PutText("Do you want to rerun the program (Y/N)?");
    console.PutLine(QuadKey);
    QuadKey = console.PollKey();
  }
  int answer = AnswerPosition(QuadKey);
  return answer == 1 || answer == 2;
}

}  // namespace vortelan
