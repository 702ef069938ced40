#pragma once
// How a nec2c run learns that the program is stopping (SIGINT, SIGTERM, SIGHUP, SIGQUIT),
// from the layer that catches the signals: a run that a signal ends is cancelled, so that
// the check unwinds and removes its temporary folder before the program ends.

#include <poll.h>

#include <cstddef>

namespace vortelan {

struct StopSignals {
  // poll(2) that also returns, at once and on every thread, once a stop signal is caught.
  int (*poll)(pollfd* fds, std::size_t count, int timeout_ms) = nullptr;
  // The stop signal caught, or 0.
  int (*caught)() = nullptr;
};

}  // namespace vortelan
