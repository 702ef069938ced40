#pragma once
// Writes that deliver every byte or say why not.

#include <string_view>

namespace vortelan {

// Writes all of bytes to fd, going on after short writes, EINTR and EAGAIN (waiting
// until fd takes more). Returns 0, or the errno of the write that failed. A caught
// signal throws SignalEnd while it waits.
int WriteFully(int fd, std::string_view bytes);

}  // namespace vortelan
