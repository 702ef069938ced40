#pragma once
// Writing every byte: to a descriptor, or as a whole file that the user named (--svg,
// --csv), every failure a message.

#include <string>
#include <string_view>

namespace vortelan {

// Writes all of `bytes` to fd, going on after short writes and EINTR; 0, or the errno
// of the write that failed (EIO for one that took nothing).
int WriteAllBytes(int fd, std::string_view bytes);

// Creates or truncates `path` and writes `text` to it; empty when all of it arrived, else
// "cannot write PATH: reason".
std::string WriteWholeFile(const std::string& path, std::string_view text);

// Writes `text` to a new file beside `path` and renames it into place, so that `path`
// holds either what it held or all of `text`, never a part; the error as above, or empty.
std::string ReplaceWholeFile(const std::string& path, std::string_view text);

}  // namespace vortelan
