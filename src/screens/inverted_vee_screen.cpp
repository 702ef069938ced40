#include "screens/inverted_vee_screen.hpp"

#include "console/console.hpp"
#include "formulas/inverted_vee.hpp"
#include "screens/frame/design_frame.hpp"
#include "screens/frame/entry_field.hpp"

namespace vortelan {

namespace {

// The height entry and its error lines, until a height that a leg can reach; then
// the results. A re-entry clears nothing: every position it writes is absolute.
void InvertedVeeEntryAndResults(Console& console, Single freq) {
  Single height = 0;
  InvertedVeeLengths lengths;
  for (;;) {
    console.SetColor(10, 0);
    DrawEntryField(console, 4, 52, 2);
    console.MoveCursor(4, 1);
    console.InputNumber("INPUT THE HIGHEST POINT ON THE ANTENNA (IN FEET):  ", height);
    OpenResults(console);
    lengths = InvertedVeeDesign(freq, height);
    if (lengths.reaches()) break;
    console.SetColor(15, 0);
    console.PutText("ERROR - YOU CANNOT HAVE THE HIGHEST POINT THAT HIGH FOR ");
    console.PutNumber(freq);
    console.PutLine(" MHZ.!");
    console.PutLine("        RE-ENTER THE HIGHEST POINT.");
  }
  PutResultLines(
      console,
      {{"ONE LEG OF THE INVERTED VEE WILL BE:  ###.## FEET, ###.## INCHES LONG,", lengths.leg},
       {"AND WILL TOUCH GROUND:  ###.## FEET, ###.## INCHES FROM THE POLE BASE", lengths.ground}});
}

}  // namespace

void InvertedVeeScreen(Console& console) {
  RunDesignScreenWithEntry(console, "***** RUVAN - INVERTED VEE DESIGN *****",
                           InvertedVeeEntryAndResults);
}

}  // namespace vortelan
