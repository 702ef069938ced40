#include "designs/dipole.hpp"

#include "console/console.hpp"
#include "designs/dipole_design.hpp"
#include "shell/design_frame.hpp"

namespace vortelan {

namespace {

void DipoleResults(Console& console, Single Freq) {
  DipoleLengths lengths = DipoleDesign(Freq);
  FeetInches total = SplitFeetInches(lengths.total);
  console.PutUsing("NECESSARY DIPOLE LENGTH IS:  ###.## FEET, ###.## INCHES",
                   {total.LenFeet, total.LenInches});
  console.PutLine();
  FeetInches arm = SplitFeetInches(lengths.arm);
  console.PutUsing("ONE ARM IS:  ###.## FEET, ###.## INCHES", {arm.LenFeet, arm.LenInches});
}

}  // namespace

void HalfWaveDipoleScreen(Console& console) {
  RunDesignScreen(console, "***** RUVAN - HALF WAVE DIPOLE DESIGN *****", DipoleResults);
}

}  // namespace vortelan
