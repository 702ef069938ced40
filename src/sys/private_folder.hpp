#pragma once
// A folder of our own under a parent (TMPDIR), held by descriptor: everything in it is
// made and read through that descriptor, and the removal never follows a link, so a
// folder or file replaced by a link cannot lead it anywhere else.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "sys/result.hpp"
#include "sys/unique_fd.hpp"

namespace vortelan {

class PrivateFolder {
 public:
  // Makes `prefix` + six random characters, mode 0700, in `parent`.
  static Result<PrivateFolder> Create(const std::string& parent, std::string_view prefix);

  PrivateFolder() = default;
  // Removes the folder and all that is in it (see Remove).
  ~PrivateFolder() { Remove(); }
  PrivateFolder(PrivateFolder&&) noexcept = default;
  PrivateFolder& operator=(PrivateFolder&& other) noexcept;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool valid() const { return fd_.valid(); }
  int fd() const { return fd_.get(); }
  // The path it was made at (for messages and tests).
  const std::string& path() const { return path_; }

  // Writes a new file (it must not exist) holding `bytes`.
  Status WriteNewFile(const std::string& name, std::string_view bytes) const;
  // Reads a regular file; more than `limit` bytes is a failure that says so.
  Result<std::string> ReadFile(const std::string& name, size_t limit) const;
  // Removes a file or folder in it, recursively, never through a link.
  void RemoveEntry(const std::string& name) const;

  // Empties the folder through its descriptor, then removes it from its parent, but only
  // while the parent's entry is still this folder (not a link or folder put in its place).
  void Remove();

 private:
  UniqueFd parent_;
  UniqueFd fd_;
  std::string name_;
  std::string path_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
};

}  // namespace vortelan
