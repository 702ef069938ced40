#pragma once
// SIGTERM, SIGHUP, SIGINT and SIGQUIT only set a flag; waits check it and unwind.

namespace vortelan {

// Installs the handlers (without SA_RESTART, so waits return at once) and ignores SIGPIPE.
void InstallSignalHandlers();

// The signal caught and not yet acted on, or 0.
int PendingSignal();

// Throws SignalEnd when a signal has been caught.
void ThrowIfSignalled();

}  // namespace vortelan
