#pragma once
// A file descriptor with one owner: move-only, closed once, when the owner goes.

#include <utility>

namespace vortelan {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Close(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }

  // Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }
  // Closes the held descriptor (if any) and holds fd instead.
  void reset(int fd = -1);
  // Closes the descriptor now; 0, or the errno of a close that reported a failure (a
  // file on a network file system may say only then that it could not be written).
  // EINTR counts as closed: Linux frees the descriptor before it can be interrupted.
  int Close();

 private:
  int fd_ = -1;
};

}  // namespace vortelan
