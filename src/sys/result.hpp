#pragma once
// Result (numeric/result.hpp) for the system helpers, and the message of an errno.

#include <string>

#include "numeric/result.hpp"

namespace vortelan {

// "what: strerror(error)".
std::string ErrnoMessage(const std::string& what, int error);

}  // namespace vortelan
