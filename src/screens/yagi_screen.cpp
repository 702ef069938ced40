#include "screens/yagi_screen.hpp"

#include "console/console.hpp"
#include "formulas/yagi.hpp"
#include "screens/frame/design_frame.hpp"

namespace vortelan {

namespace {

void YagiResults(Console& console, Single freq) {
  YagiLengths lengths = YagiDesign(freq);
  PutResultLines(
      console,
      {{"DRIVEN ELEMENT LENGTH IS:  ###.## FEET, ###.## INCHES", lengths.driven, true},
       {"REFLECTOR LENGTH IS:  ###.## FEET, ###.## INCHES", lengths.reflector, true},
       {"DIRECTOR LENGTH IS:  ###.## FEET, ###.## INCHES", lengths.director, true},
       {"ELEMENT SPACING SHOULD BE NO LESS THAN:  ###.## FEET, ###.## INCHES", lengths.spacing_min},
       {"AND NO GREATER THAN:  ###.## FEET, ###.## INCHES", lengths.spacing_max}});
}

}  // namespace

void YagiScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - THREE ELEMENT YAGI DESIGN *****", YagiResults);
}

}  // namespace vortelan
