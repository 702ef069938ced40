#include "designs/vertical_screen.hpp"

#include "console/console.hpp"
#include "designs/vertical.hpp"
#include "frame/design_frame.hpp"

namespace vortelan {

namespace {

void VerticalResults(Console& console, Single freq) {
  VerticalLengths lengths = VerticalDesign(freq);
  FeetInches antenna = SplitFeetInches(lengths.antenna);
  FeetInches radial = SplitFeetInches(lengths.radial);
  PutFeetInches(console, "ANTENNA LENGTH IS:  ###.## FEET, ###.## INCHES", antenna);
  // The template's last blank is written behind "INCHES".
  PutFeetInches(console, "RADIALS ARE:  ###.## FEET, ###.## INCHES ", radial);
}

}  // namespace

void VerticalScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - VERTICAL DESIGN *****", VerticalResults);
}

}  // namespace vortelan
