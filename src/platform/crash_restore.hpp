#pragma once
// The terminal given back from where no orderly end can run: a crash signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT) or std::terminate.

#include <termios.h>

#include <string_view>

namespace vortelan {

// Remembers how to give the terminal on fd back: its settings as they were, and the bytes
// that undo what the program switched on (alternate screen, keypad mode, cursor).
void KeepForCrash(int fd, const termios& saved, std::string_view reset);
// The terminal has been given back the orderly way; a crash leaves it alone.
void ForgetForCrash();

// Restores the settings and writes the bytes; safe inside a signal handler.
void RestoreAfterCrash();

// On a crash signal: the restore, then the signal's default action. On std::terminate:
// the restore, "vortelan: internal error: <what>" on stderr and status 1.
void InstallCrashHandlers();

}  // namespace vortelan
