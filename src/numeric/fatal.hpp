#pragma once
// Fatal ends of the program: errors by code, the break, and the other ends that
// unwind to main (the exit entry, the quiet end of redirected input); a signal's end
// is sys/signals.hpp's SignalEnd.

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/source_location.hpp"

namespace vortelan {

enum class ErrorCode : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kDeviceIoError = 57,
  kInputPastEndOfFile = 62,
  kDeviceUnavailable = 68,
};

// The message text of an error code, e.g. "Overflow".
std::string_view ErrorMessage(ErrorCode code);

// Thrown by RaiseError; the program's run catches it and writes the fatal report.
struct FatalError {
  ErrorCode code;
  uint16_t segment;  // identifies the raising source file
  uint16_t offset;   // identifies the raising line
};

// "0001:02A4": the address of a raising call site.
std::string FormatErrorAddress(const FatalError& error);

[[noreturn]] void RaiseError(ErrorCode code, SourceLocation where = SourceLocation::current());

// Ctrl-C or Ctrl-Break typed at line input.
struct BreakRequest {};
[[noreturn]] void RaiseBreak();

// An orderly end with a status: the exit entry, the end of redirected input at a key poll.
struct ProgramEnd {
  int status;
};

// Standard input or output cannot be used (a full disk, a closed descriptor, a reader
// that has gone); the program ends with status 1.
struct StreamFailure {
  std::string_view stream;  // "standard output", "standard input"
  int error;                // errno
};

}  // namespace vortelan
