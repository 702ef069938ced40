#include "screens/vertical_screen.hpp"

#include "console/console.hpp"
#include "formulas/vertical.hpp"
#include "screens/frame/design_frame.hpp"

namespace vortelan {

namespace {

void VerticalResults(Console& console, Single freq) {
  VerticalLengths lengths = VerticalDesign(freq);
  // The radials' template ends in a blank, written behind "INCHES".
  PutResultLines(console, {{"ANTENNA LENGTH IS:  ###.## FEET, ###.## INCHES", lengths.antenna},
                           {"RADIALS ARE:  ###.## FEET, ###.## INCHES ", lengths.radial}});
}

}  // namespace

void VerticalScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - VERTICAL DESIGN *****", VerticalResults);
}

}  // namespace vortelan
