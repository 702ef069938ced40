#include "sys/result.hpp"

#include <cstring>

namespace vortelan {

std::string ErrnoMessage(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

}  // namespace vortelan
