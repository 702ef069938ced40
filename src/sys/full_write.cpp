#include "sys/full_write.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sys/signals.hpp"

namespace vortelan {

namespace {

Failure WriteFailure(int error) { return {.message = std::strerror(error), .error = error}; }

}  // namespace

Status WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<size_t>(put));
      // A signal that cut a write short comes as a short count, not EINTR.
      if (!bytes.empty()) ThrowIfSignalled();
      continue;
    }
    if (put == 0 || errno == EINTR) {
      ThrowIfSignalled();
      continue;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) return WriteFailure(errno);
    // A non-blocking descriptor that is full: sleep until it takes more.
    pollfd out{fd, POLLOUT, 0};
    if (PollUntilSignal(&out, 1, -1) < 0) return WriteFailure(errno);
    ThrowIfSignalled();
  }
  return Ok();
}

}  // namespace vortelan
