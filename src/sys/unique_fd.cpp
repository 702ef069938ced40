#include "sys/unique_fd.hpp"

#include <unistd.h>

#include <cerrno>

namespace vortelan {

void UniqueFd::reset(int fd) {
  Close();
  fd_ = fd;
}

int UniqueFd::Close() {
  int fd = release();
  if (fd < 0) return 0;
  if (close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

}  // namespace vortelan
