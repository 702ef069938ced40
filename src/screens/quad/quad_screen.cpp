#include "screens/quad/quad_screen.hpp"

#include <string>

#include "console/console.hpp"
#include "formulas/quad.hpp"
#include "screens/frame/entry_field.hpp"
#include "screens/quad/quad_questions.hpp"
#include "screens/quad/quad_report.hpp"

namespace vortelan {

namespace {

// The error pause before a fresh frequency screen; keys typed meanwhile stay waiting.
constexpr int kErrorPauseMs = 1000;

void ShowIntroduction(Console& console) {
  console.ClearScreen();
  console.MoveCursor(1, 1);
  console.SetColor(11, 0);
  console.PutLine("***** MESKO - TWO ELEMENT QUAD DESIGN *****");
  console.SetColor(14, 0);
  console.MoveCursor(10, 1);
  console.PutLine("THE FOLLOWING PROGRAM IS FOR A TWO ELEMENT QUAD WITH A FEED IMPEDANCE");
  console.PutLine("OF 70 OHMS.  YOU WILL BE ASKED FOR A FREQUENCY IN MHZ.  THE PROGRAM");
  console.PutLine("WILL PROVIDE DATA DIMENSION OUTPUT IN FEET AND INCHES FOR THE SIDE OF");
  console.PutLine("THE QUAD, THE TOTAL WIRE LENGTH, THE DIAGONAL MEASUREMENT ALONG THE");
  console.PutLine("SPIDER OR SUPPORT MEMBER FROM THE BOOM CENTER, FOR THE DRIVEN ELEMENT");
  console.PutLine("AND THE REFLECTOR.  THE OPTIMUM BOOM LENGTH WILL ALSO BE GIVEN.");
  console.PutLine();
  std::string ignored;
  console.InputText("ENTER <CR> TO CONTINUE", ignored);
}

// Asks until a frequency above 0 is typed; each refusal beeps, says so and pauses.
Single ReadQuadFreq(Console& console) {
  for (;;) {
    console.ClearScreen();
    console.MoveCursor(14, 25);
    console.PutLine("For example: 14.025");
    DrawEntryField(console, 11, 38, 7);
    console.MoveCursor(10, 1);
    console.PutLine();
    Single quad_freq = 0;
    console.InputNumber("WHAT IS THE FREQUENCY TO USE IN MHZ? ", quad_freq);
    if (quad_freq > 0) return quad_freq;
    console.Beep();
    console.MoveCursor(12, 10);
    console.PutLine("Error in data entry. Try again....");
    console.Pause(kErrorPauseMs);
  }
}

}  // namespace

void QuadScreen(Console& console) {
  ShowIntroduction(console);
  for (;;) {
    QuadLengths design = QuadDesign(ReadQuadFreq(console));
    WriteQuadReport(console, design);
    OfferHardCopy(console, design);
    if (!AskRerun(console)) return;
  }
}

}  // namespace vortelan
