#include "sys/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

std::string ReplaceWholeFile(const std::string& path, std::string_view text) {
  // O_EXCL on a name of our own: never a file or link that someone else put there. The
  // mode is a new file's, less the umask, as for any file the program writes.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) return Failure(path, errno);
  }
  if (fd < 0) return Failure(path, EEXIST);
  int error = WriteAllBytes(fd, text);
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && errno != EINTR && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return Failure(path, error);
  }
  return {};
}

}  // namespace vortelan
