#include "screens/full_wave_loop_screen.hpp"

#include "console/console.hpp"
#include "formulas/full_wave_loop.hpp"
#include "screens/frame/design_frame.hpp"

namespace vortelan {

namespace {

void FullWaveLoopResults(Console& console, Single freq) {
  FullWaveLoopLengths lengths = FullWaveLoopDesign(freq);
  PutResultLines(
      console,
      {{"LOOP IS: ###.## FEET, ###.## INCHES IN CIRCUMFERENCE", lengths.circumference, true},
       {"4 SIDED LOOP:  ###.## FEET, ###.## INCHES PER SIDE", lengths.side4, true},
       {"3 SIDED LOOP:  ###.## FEET, ###.## INCHES PER SIDE", lengths.side3}});
}

}  // namespace

void FullWaveLoopScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - FULL WAVE LOOP DESIGN *****", FullWaveLoopResults);
}

}  // namespace vortelan
