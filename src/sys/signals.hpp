#pragma once
// SIGTERM, SIGHUP, SIGINT and SIGQUIT set a flag and wake every wait through a pipe
// that each wait watches, so a signal that lands just before a wait is never missed.

#include <poll.h>

#include <cstddef>

namespace vortelan {

// SIGTERM, SIGHUP, SIGINT or SIGQUIT arrived; the program ends with 128 + signal.
struct SignalEnd {
  int signal;
};

// Installs the handlers (without SA_RESTART) for the signals not inherited as ignored
// (nohup, a background job), and ignores SIGPIPE: a write to a reader that has gone
// fails with EPIPE instead.
void InstallSignalHandlers();

// Makes SIGWINCH wake the waits too, on top of whatever handler is installed now (the
// terminal library's, which queues the resize). Left alone when ignored.
void WakeOnWindowChange();

// Makes SIGCONT (a stopped job brought back, `fg`) wake the waits and be remembered until
// TakeContinued(): whoever set the terminal's modes sets them again, since the shell gave
// the terminal its own while the job was stopped.
void WakeOnContinue();

// Whether SIGCONT came since the last call.
bool TakeContinued();

// The signal caught and not yet acted on, or 0.
int PendingSignal();

// Throws SignalEnd when a signal has been caught.
void ThrowIfSignalled();

// The terminal has gone (its other side closed, no SIGHUP sent): ends as SIGHUP would.
[[noreturn]] void EndAsHangUp();

// poll(2) on fds that also returns at once when a signal is caught (0 then, as for a
// time-out; interruption is never an error), even one caught just before the call; once
// one of the four above is caught, every call returns at once, on any thread.
// -1 with errno set only on a real failure. Callers look at the flag after it returns:
// the wake-up it takes may be the only sign of the signal.
int PollUntilSignal(pollfd* fds, size_t count, int timeout_ms);

// Sleeps for ms; a caught signal throws SignalEnd.
void SleepInterruptibly(int ms);

}  // namespace vortelan
