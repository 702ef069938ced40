#include "sys/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vortelan {

namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) >= 0 || errno != EBADF; }

}  // namespace

std::string ClosedStandardStream(bool reads_input) {
  if (!IsOpen(STDIN_FILENO)) {
    if (reads_input) return std::string("standard input: ") + std::strerror(EBADF);
    open("/dev/null", O_RDONLY);  // the lowest free: 0
  }
  if (!IsOpen(STDOUT_FILENO)) return std::string("standard output: ") + std::strerror(EBADF);
  if (!IsOpen(STDERR_FILENO)) open("/dev/null", O_WRONLY);  // the lowest free: 2
  return {};
}

}  // namespace vortelan
