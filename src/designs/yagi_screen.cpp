#include "designs/yagi_screen.hpp"

#include "console/console.hpp"
#include "designs/yagi.hpp"
#include "frame/design_frame.hpp"

namespace vortelan {

namespace {

void YagiResults(Console& console, Single freq) {
  YagiLengths lengths = YagiDesign(freq);
  PutFeetInches(console, "DRIVEN ELEMENT LENGTH IS:  ###.## FEET, ###.## INCHES",
                SplitFeetInches(lengths.driven));
  console.PutLine();
  PutFeetInches(console, "REFLECTOR LENGTH IS:  ###.## FEET, ###.## INCHES",
                SplitFeetInches(lengths.reflector));
  console.PutLine();
  PutFeetInches(console, "DIRECTOR LENGTH IS:  ###.## FEET, ###.## INCHES",
                SplitFeetInches(lengths.director));
  console.PutLine();
  FeetInches spacing_min = SplitFeetInches(lengths.spacing_min);
  FeetInches spacing_max = SplitFeetInches(lengths.spacing_max);
  PutFeetInches(console, "ELEMENT SPACING SHOULD BE NO LESS THAN:  ###.## FEET, ###.## INCHES",
                spacing_min);
  PutFeetInches(console, "AND NO GREATER THAN:  ###.## FEET, ###.## INCHES", spacing_max);
}

}  // namespace

void YagiScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - THREE ELEMENT YAGI DESIGN *****", YagiResults);
}

}  // namespace vortelan
