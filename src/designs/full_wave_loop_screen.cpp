#include "designs/full_wave_loop_screen.hpp"

#include "console/console.hpp"
#include "designs/full_wave_loop.hpp"
#include "frame/design_frame.hpp"

namespace vortelan {

namespace {

void FullWaveLoopResults(Console& console, Single freq) {
  FullWaveLoopLengths lengths = FullWaveLoopDesign(freq);
  PutFeetInches(console, "LOOP IS: ###.## FEET, ###.## INCHES IN CIRCUMFERENCE",
                SplitFeetInches(lengths.circumference));
  console.PutLine();
  PutFeetInches(console, "4 SIDED LOOP:  ###.## FEET, ###.## INCHES PER SIDE",
                SplitFeetInches(lengths.side4));
  console.PutLine();
  PutFeetInches(console, "3 SIDED LOOP:  ###.## FEET, ###.## INCHES PER SIDE",
                SplitFeetInches(lengths.side3));
}

}  // namespace

void FullWaveLoopScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - FULL WAVE LOOP DESIGN *****", FullWaveLoopResults);
}

}  // namespace vortelan
