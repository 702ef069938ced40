#pragma once
// Writes that deliver every byte or say why not.

#include <string_view>

#include "sys/result.hpp"

namespace vortelan {

// Writes all of bytes to fd, going on after short writes, EINTR and EAGAIN (waiting
// until fd takes more). A failure's message is the reason and its error the errno of the
// write that failed. A caught signal throws SignalEnd while it waits.
Status WriteFully(int fd, std::string_view bytes);

}  // namespace vortelan
