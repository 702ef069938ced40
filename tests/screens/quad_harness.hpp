#pragma once
// Running the quad screen on the fake terminal, with a printer that records its bytes.

#include <string>

#include "console/console.hpp"
#include "fakes/fake_terminal.hpp"
#include "fakes/recording_printer.hpp"
#include "screens/quad/quad_screen.hpp"

namespace vortelan {

enum class QuadEnd { kMenu, kInputEnded, kFatal };

struct QuadRun {
  QuadEnd end;
  ErrorCode error = ErrorCode::kOverflow;  // meaningful for kFatal only
};

// Runs the quad screen until it returns to the menu or the scripted input runs out.
inline QuadRun RunQuad(Console& console) {
  try {
    QuadScreen(console);
    return {QuadEnd::kMenu};
  } catch (const ProgramEnd&) {
    return {QuadEnd::kInputEnded};
  } catch (const FatalError& error) {
    return {QuadEnd::kFatal, error.code};
  }
}

// The screen report for 14.25 MHz with the hard-copy question below it.
inline const std::string kReport1425 =
    "              DESIGN FREQUENCY IS: 14.25 MHZ\n"
    "\n"
    "                   REFLECTOR DIMENSIONS\n"
    "                   ********************\n"
    "\n"
    "SIDE LENGTH OF REFLECTOR IS:   18 FEET,  1.26 INCHES\n"
    "TOTAL WIRE LENGTH OF REFL IS:  72 FEET,  5.05 INCHES\n"
    "DRILL HOLE IN REFL SPIDER AT:  12 FEET,  9.62 INCHES\n"
    "\n"
    "\n"
    "                    DRIVEN DIMENSIONS\n"
    "                    *****************\n"
    "\n"
    "SIDE LENGTH OF DRIVEN IS:      17 FEET,  7.36 INCHES\n"
    "TOTAL WIRE LENGTH OF DRI. IS:  70 FEET,  5.47 INCHES\n"
    "DRILL HOLE IN DRI. SPIDER AT:  12 FEET,  5.46 INCHES\n"
    "\n"
    "\n"
    "         BOOM LENGTH IS:   8 FEET,  3.36 INCHES\n"
    "         **************************************\n"
    "\n"
    "DO YOU WANT A HARD COPY OUTPUT (Y/N)?\n";

}  // namespace vortelan
