/*
 * The handler only records a signal number; ordinary code polls it and turns it into an exception
 * outside the handler.
 */
#include "platform/signals.hpp"

#include <csignal>

#include "console/fatal.hpp"

namespace vortelan {

namespace {

volatile std::sig_atomic_t g_signal = 0;

void OnSignal(int sig) {
  // The first signal wins: SIGINT after SIGTERM still ends the program with status 128 + 15 = 143.
  if (g_signal == 0) g_signal = sig;
}

}  // namespace

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaction(sig, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

int PendingSignal() { return g_signal; }

void ThrowIfSignalled() {
  if (int sig = g_signal) throw SignalEnd{sig};
}

}  // namespace vortelan
