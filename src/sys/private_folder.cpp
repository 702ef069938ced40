#include "sys/private_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

namespace vortelan {

namespace {

constexpr int kNameAttempts = 100;
// Deeper than this the removal stops (each level holds a descriptor): nec2c makes none.
constexpr int kMaxDepth = 32;

std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[6] = {};
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // No entropy to be had: the time and our pid still differ between attempts.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto seed = static_cast<unsigned long long>(getpid()) * 1000003ULL +
                      static_cast<unsigned long long>(now.tv_nsec);
    for (size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>(seed >> (i * 7));
  }
  std::string suffix;
  for (unsigned char byte : bytes) suffix += kLetters[byte % (sizeof kLetters - 1)];
  return suffix;
}

// Empties the folder open at dir_fd (which it takes), depth levels down at most.
void RemoveContents(UniqueFd dir_fd, int depth) {
  DIR* dir = fdopendir(dir_fd.get());
  if (dir == nullptr) return;
  const int fd = dir_fd.release();  // the DIR owns it now
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  for (const std::string& name : names) {
    struct stat info {};
    if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (depth >= kMaxDepth) continue;
      UniqueFd sub(openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!sub) continue;
      RemoveContents(std::move(sub), depth + 1);
      unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    } else {
      // A link is removed itself; what it points at is not ours.
      unlinkat(fd, name.c_str(), 0);
    }
  }
  closedir(dir);
}

}  // namespace

Result<PrivateFolder> PrivateFolder::Create(const std::string& parent, std::string_view prefix) {
  const std::string cannot = "cannot make a temporary folder in " + parent;
  PrivateFolder folder;
  folder.parent_.reset(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.parent_) return Failure{ErrnoMessage(cannot, errno)};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = std::string(prefix) + RandomSuffix();
    if (mkdirat(folder.parent_.get(), name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return Failure{ErrnoMessage(cannot, errno)};
    }
    folder.fd_.reset(openat(folder.parent_.get(), name.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!folder.fd_ || fstat(folder.fd_.get(), &info) != 0) {
      const int error = errno;
      unlinkat(folder.parent_.get(), name.c_str(), AT_REMOVEDIR);
      return Failure{ErrnoMessage(cannot, error)};
    }
    folder.name_ = std::move(name);
    folder.path_ = parent + (parent.ends_with('/') ? "" : "/") + folder.name_;
    folder.dev_ = info.st_dev;
    folder.ino_ = info.st_ino;
    return folder;
  }
  return Failure{ErrnoMessage(cannot, EEXIST)};
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    parent_ = std::move(other.parent_);
    fd_ = std::move(other.fd_);
    name_ = std::move(other.name_);
    path_ = std::move(other.path_);
    dev_ = other.dev_;
    ino_ = other.ino_;
  }
  return *this;
}

Status PrivateFolder::WriteNewFile(const std::string& name, std::string_view bytes) const {
  const std::string cannot = "cannot write " + path_ + "/" + name;
  UniqueFd file(
      openat(fd_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file) return Failure{ErrnoMessage(cannot, errno)};
  while (!bytes.empty()) {
    ssize_t put = write(file.get(), bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return Failure{ErrnoMessage(cannot, put < 0 ? errno : EIO)};
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  if (int error = file.Close()) return Failure{ErrnoMessage(cannot, error)};
  return Ok();
}

Result<std::string> PrivateFolder::ReadFile(const std::string& name, size_t limit) const {
  const std::string cannot = "cannot read " + path_ + "/" + name;
  UniqueFd file(openat(fd_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file) return Failure{ErrnoMessage(cannot, errno)};
  struct stat info {};
  if (fstat(file.get(), &info) != 0) return Failure{ErrnoMessage(cannot, errno)};
  if (!S_ISREG(info.st_mode)) return Failure{cannot + ": not a regular file"};
  const std::string too_large =
      path_ + "/" + name + " is larger than " + std::to_string(limit >> 20) + " MiB";
  // Refused before a byte is read, and read into room of its own size.
  if (static_cast<unsigned long long>(info.st_size) > limit) return Failure{too_large};
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t got = read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failure{ErrnoMessage(cannot, errno)};
    if (got == 0) return text;
    if (text.size() + static_cast<size_t>(got) > limit) return Failure{too_large};
    text.append(buffer, static_cast<size_t>(got));
  }
}

void PrivateFolder::RemoveEntry(const std::string& name) const {
  if (!fd_) return;
  struct stat info {};
  if (fstatat(fd_.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (S_ISDIR(info.st_mode)) {
    UniqueFd sub(openat(fd_.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub) RemoveContents(std::move(sub), 1);
    unlinkat(fd_.get(), name.c_str(), AT_REMOVEDIR);
  } else {
    unlinkat(fd_.get(), name.c_str(), 0);
  }
}

void PrivateFolder::Remove() {
  if (!fd_) return;
  UniqueFd self(fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0));
  if (self) RemoveContents(std::move(self), 0);
  fd_.Close();
  struct stat info {};
  if (fstatat(parent_.get(), name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(info.st_mode) && info.st_dev == dev_ && info.st_ino == ino_) {
    unlinkat(parent_.get(), name_.c_str(), AT_REMOVEDIR);
  }
  parent_.Close();
}

}  // namespace vortelan
