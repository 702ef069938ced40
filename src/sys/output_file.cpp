#include "sys/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "sys/full_write.hpp"
#include "sys/signals.hpp"
#include "sys/unique_fd.hpp"

namespace vortelan {
namespace {

Failure CannotWrite(const std::string& path, int error) {
  return {.message = "cannot write " + path + ": " + std::strerror(error), .error = error};
}

// Writes `text` beside `path` and renames it into place; messages name `shown`.
Status Replace(const std::string& path, const std::string& shown, std::string_view text) {
  // O_EXCL on a name of our own: never a file or link that someone else put there. The
  // mode is a new file's, less the umask, as for any file the program writes.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST && errno != EINTR) return CannotWrite(shown, errno);
  }
  if (fd < 0) return CannotWrite(shown, EEXIST);
  UniqueFd file(fd);
  int error = 0;
  try {
    if (Status written = WriteFully(file.get(), text); !written) error = written.failure().error;
  } catch (const SignalEnd&) {
    ::unlink(temporary.c_str());
    throw;
  }
  if (error == 0 && ::fsync(file.get()) != 0 && errno != EINVAL) error = errno;
  if (int closed = file.Close(); closed != 0 && error == 0) error = closed;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return CannotWrite(shown, error);
  }
  return Ok();
}

// The file that a link leads to, however many links deep and whether it is there yet or
// not (a link to a file still to be written); `path` itself when it is no link.
std::string LinkTarget(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the kernel follows them
  std::string at = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat info {};
    if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    char* real = realpath(at.c_str(), nullptr);
    if (real != nullptr) {
      std::string target = real;
      std::free(real);
      return target;
    }
    std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = readlink(at.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return at;
    target.resize(static_cast<std::size_t>(length));
    const std::size_t slash = at.find_last_of('/');
    at = target.front() == '/' || slash == std::string::npos ? target
                                                            : at.substr(0, slash + 1) + target;
  }
  return at;
}

}  // namespace

Status WriteWholeFile(const std::string& path, std::string_view text) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
    // Through a link, the file it names is replaced, not the link.
    return Replace(LinkTarget(path), path, text);
  }
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENXIO && S_ISFIFO(info.st_mode))
      return Failure{.message = "cannot write " + path + ": no reader", .error = ENXIO};
    return CannotWrite(path, errno);
  }
  UniqueFd file(fd);
  if (Status written = WriteFully(file.get(), text); !written)
    return CannotWrite(path, written.failure().error);
  if (int error = file.Close()) return CannotWrite(path, error);
  return Ok();
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat first {
  }, second{};
  const bool a_there = stat(a.c_str(), &first) == 0;
  const bool b_there = stat(b.c_str(), &second) == 0;
  if (a_there || b_there) {
    return a_there && b_there && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  // Neither there yet: the same name in the same folder.
  auto split = [](const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::pair<std::string, std::string>(".", path);
    return std::pair<std::string, std::string>(slash == 0 ? "/" : path.substr(0, slash),
                                               path.substr(slash + 1));
  };
  const auto [a_folder, a_name] = split(a);
  const auto [b_folder, b_name] = split(b);
  return a_name == b_name && stat(a_folder.c_str(), &first) == 0 &&
         stat(b_folder.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace vortelan
