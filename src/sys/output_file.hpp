#pragma once
// A whole file that the user named (--svg, --csv, deck -o), every failure a message.

#include <string>
#include <string_view>

#include "sys/result.hpp"

namespace vortelan {

// `text` as the whole of `path`, or the failure "cannot write PATH: reason". A regular file (or
// none yet) is replaced as below, so a failure keeps what it held; a FIFO or a device is written in
// place, opened without waiting for a reader (no reader is a failure) and written with signals
// heard (SignalEnd).
Status WriteWholeFile(const std::string& path, std::string_view text);

// Whether the two paths name one file, however they are spelt (./x, a link, a second
// hard link): both there and the same file, or neither there and the same name in the
// same folder.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace vortelan
