#pragma once
// One run of the program on a terminal: the menu, and every way it can end.

#include <string>

namespace vortelan {

class Terminal;
class PrinterDevice;

struct RunResult {
  int status;  // 0 normal; 1 fatal error, unusable output, internal error; 130 break; 128 + n a
               // signal
  std::string diagnostics;  // for stderr once the terminal is given back
};

// Runs the program to its end and gives the terminal back.
RunResult RunProgram(Terminal& terminal, PrinterDevice* printer);

}  // namespace vortelan
