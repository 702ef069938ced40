#pragma once
// The signals that end a check (SIGINT, SIGTERM, SIGHUP, SIGQUIT): the handler notes
// the first and makes a descriptor readable, so that every wait for nec2c wakes at once
// and the check unwinds, removing its temporary folder, before the program ends.

namespace vortelan {

// Installs the handlers, except for a signal inherited as ignored (nohup). Idempotent.
void InstallStopSignals();

// Readable once a stop signal has arrived (never read, so it stays readable); -1 when
// the handlers are not installed.
int StopSignalFd();

// The first stop signal caught, or 0.
int CaughtStopSignal();

}  // namespace vortelan
