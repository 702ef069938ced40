#include "designs/delta_loop_screen.hpp"

#include "console/console.hpp"
#include "designs/delta_loop.hpp"
#include "frame/design_frame.hpp"

namespace vortelan {

namespace {

struct DeltaLine {
  std::string_view tmpl;
  Single DeltaLoopLengths::*value;
  bool empty_line_behind;
};

constexpr DeltaLine kLines[] = {
    {"DRIVEN ELEMENT CIRCUMFERENCE IS:  ###.## FEET, ###.## INCHES",
     &DeltaLoopLengths::driven_circumference, true},
    {"REFLECTOR CIRCUMFERENCE IS:  ###.## FEET, ###.## INCHES",
     &DeltaLoopLengths::reflector_circumference, true},
    {"DIRECTOR CIRCUMFERENCE IS:  ###.## FEET, ###.## INCHES",
     &DeltaLoopLengths::director_circumference, true},
    {"DRIVEN ELEMENT SIDE IS:  ###.## FEET, ###.## INCHES", &DeltaLoopLengths::driven_side, true},
    {"REFLECTOR SIDE IS:  ###.## FEET, ###.## INCHES", &DeltaLoopLengths::reflector_side, true},
    {"DIRECTOR SIDE IS:  ###.## FEET, ###.## INCHES", &DeltaLoopLengths::director_side, true},
    {"ELEMENT SPACING SHOULD BE NO LESS THAN:  ###.## FEET, ###.## INCHES",
     &DeltaLoopLengths::spacing_min, false},
    {"AND NO GREATER THAN:  ###.## FEET, ###.## INCHES", &DeltaLoopLengths::spacing_max, false},
};

void DeltaLoopResults(Console& console, Single freq) {
  DeltaLoopLengths lengths = DeltaLoopDesign(freq);
  for (const DeltaLine& line : kLines) {
    PutFeetInches(console, line.tmpl, SplitFeetInches(lengths.*line.value));
    if (line.empty_line_behind) console.PutLine();
  }
}

}  // namespace

void DeltaLoopScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - DELTA LOOP DESIGN *****", DeltaLoopResults);
}

}  // namespace vortelan
