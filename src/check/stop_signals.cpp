#include "check/stop_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace vortelan {

namespace {

std::atomic<int> g_caught{0};
int g_wake[2] = {-1, -1};

void OnStopSignal(int sig) {
  int none = 0;
  if (g_caught.compare_exchange_strong(none, sig)) {
    const char byte = 1;
    // Nothing to do on failure: the flag is set, and the pipe is only a wake-up.
    [[maybe_unused]] ssize_t written = write(g_wake[1], &byte, 1);
  }
}

}  // namespace

void InstallStopSignals() {
  if (g_wake[0] >= 0) return;
  if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_wake[0] = g_wake[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

int StopSignalFd() { return g_wake[0]; }

int CaughtStopSignal() { return g_caught.load(); }

}  // namespace vortelan
