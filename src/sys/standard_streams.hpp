#pragma once
// The standard descriptors as the program finds them at start.

#include <string>

namespace vortelan {

// "standard input: Bad file descriptor" (or the same for standard output) when the
// program was started with that descriptor closed, else "". A closed standard error gets
// /dev/null, so that nothing the program opens later takes its place; so does a closed
// standard input when `reads_input` is false (the commands never read it).
std::string ClosedStandardStream(bool reads_input = true);

}  // namespace vortelan
