#pragma once
// The command line: no arguments runs the program; --help and --version answer;
// anything else is a usage error (status 2).

#include <string>

namespace vortelan {

struct CommandLine {
  bool run = true;  // go on and run the program
  int status = 0;   // the exit status when not running
  std::string out;  // for standard output
  std::string err;  // for standard error
};

inline constexpr int kUsageErrorStatus = 2;

CommandLine ParseCommandLine(int argc, const char* const* argv);

}  // namespace vortelan
