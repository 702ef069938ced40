#include "sys/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vortelan {
namespace {

std::string Failure(const std::string& path, int error) {
  return "cannot write " + path + ": " + std::strerror(error);
}

}  // namespace

int WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

std::string WriteWholeFile(const std::string& path, std::string_view text) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Failure(path, errno);
  if (int error = WriteAllBytes(fd, text)) {
    ::close(fd);
    return Failure(path, error);
  }
  // A file system may report a failed write only at the close (NFS, a full quota).
  if (::close(fd) != 0 && errno != EINTR) return Failure(path, errno);
  return {};
}

}  // namespace vortelan
