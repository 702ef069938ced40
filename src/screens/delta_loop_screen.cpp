#include "screens/delta_loop_screen.hpp"

#include "console/console.hpp"
#include "formulas/delta_loop.hpp"
#include "screens/frame/design_frame.hpp"

namespace vortelan {

namespace {

void DeltaLoopResults(Console& console, Single freq) {
  DeltaLoopLengths lengths = DeltaLoopDesign(freq);
  PutResultLines(
      console,
      {{"DRIVEN ELEMENT CIRCUMFERENCE IS:  ###.## FEET, ###.## INCHES",
        lengths.driven_circumference, true},
       {"REFLECTOR CIRCUMFERENCE IS:  ###.## FEET, ###.## INCHES", lengths.reflector_circumference,
        true},
       {"DIRECTOR CIRCUMFERENCE IS:  ###.## FEET, ###.## INCHES", lengths.director_circumference,
        true},
       {"DRIVEN ELEMENT SIDE IS:  ###.## FEET, ###.## INCHES", lengths.driven_side, true},
       {"REFLECTOR SIDE IS:  ###.## FEET, ###.## INCHES", lengths.reflector_side, true},
       {"DIRECTOR SIDE IS:  ###.## FEET, ###.## INCHES", lengths.director_side, true},
       {"ELEMENT SPACING SHOULD BE NO LESS THAN:  ###.## FEET, ###.## INCHES", lengths.spacing_min},
       {"AND NO GREATER THAN:  ###.## FEET, ###.## INCHES", lengths.spacing_max}});
}

}  // namespace

void DeltaLoopScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - DELTA LOOP DESIGN *****", DeltaLoopResults);
}

}  // namespace vortelan
