#pragma once
// The report of a fatal end on the console, and the closing prompt.

#include <string>

#include "numeric/fatal.hpp"

namespace vortelan {

class Console;

// The report line of an error: "Overflow in module VORTELAN at address 0001:02A4".
std::string ErrorReportLine(const FatalError& error);

// Writes the report of an error at the writing position, closes the printer channel
// and gives the closing prompt. Returns a late printer failure for stderr, or "".
std::string ReportError(Console& console, const FatalError& error);

// The same for a break: "*Break*" at the writing position.
std::string ReportBreak(Console& console);

}  // namespace vortelan
