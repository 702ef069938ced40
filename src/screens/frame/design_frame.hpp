#pragma once
// The frame that the six single-frequency design screens share: heading, frequency
// entry, results area, the another-frequency question and the way back to the menu.

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/key.hpp"
#include "formulas/feet_inches.hpp"
#include "numeric/single.hpp"

namespace vortelan {

class Console;

// One result line: a template whose first field takes the whole feet of a length and
// its second the inches, and whether an empty line follows it.
struct ResultLine {
  std::string_view tmpl;
  Single length_feet;
  bool empty_line_behind = false;
};

// Writes the result lines in order.
void PutResultLines(Console& console, std::initializer_list<ResultLine> lines);

// The body of a design: what comes after the accepted frequency.
using DesignBody = void (*)(Console& console, Single freq);

// Runs a design screen until the user declines another frequency. The frame opens the
// results area (yellow, one empty line) before it calls results.
void RunDesignScreen(Console& console, std::string_view heading, DesignBody results);

// The same for a design with an entry of its own after the frequency: the body draws
// that entry and then opens the results area itself with OpenResults.
void RunDesignScreenWithEntry(Console& console, std::string_view heading,
                              DesignBody entry_and_results);

// Yellow, and one empty line ahead of the results.
void OpenResults(Console& console);

// Polls for one key on row 22 while writing the question; the key is not echoed.
Key AskAnotherFrequency(Console& console);

}  // namespace vortelan
