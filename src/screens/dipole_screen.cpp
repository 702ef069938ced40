#include "screens/dipole_screen.hpp"

#include "console/console.hpp"
#include "formulas/dipole.hpp"
#include "screens/frame/design_frame.hpp"

namespace vortelan {

namespace {

void DipoleResults(Console& console, Single freq) {
  DipoleLengths lengths = DipoleDesign(freq);
  PutResultLines(console,
                 {{"NECESSARY DIPOLE LENGTH IS:  ###.## FEET, ###.## INCHES", lengths.total, true},
                  {"ONE ARM IS:  ###.## FEET, ###.## INCHES", lengths.arm}});
}

}  // namespace

void HalfWaveDipoleScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - HALF WAVE DIPOLE DESIGN *****", DipoleResults);
}

}  // namespace vortelan
