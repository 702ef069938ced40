#pragma once
// What the program needs of a terminal: show the screen, deliver keys, sound the bell.

#include <deque>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace vortelan {

enum class CursorShape { kHidden, kUnderline, kBlock };

enum class KeyWait {
  kReady,     // at least one key was appended
  kTimedOut,  // the time ran out with no key
  kEnded,     // the input has ended; no key will come
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen, sending only what changed, with the cursor at the writing position.
  virtual void Show(const Screen& screen, CursorShape cursor) = 0;

  // Waits up to timeout_ms (negative: without limit) for input and appends the keys
  // it decodes. A caught signal throws SignalEnd, and so does a terminal that has
  // gone (as SIGHUP); input that cannot be read throws StreamFailure.
  virtual KeyWait ReadKeys(int timeout_ms, std::deque<Key>& keys) = 0;

  // Sleeps for ms without taking keys; a caught signal throws SignalEnd.
  virtual void Pause(int ms) = 0;

  virtual void Bell() = 0;

  // Called just before the screen is cleared and at the end with the final screen. An
  // output that cannot be written throws StreamFailure, here and in Show and Finish.
  virtual void BeforeClear(const Screen& screen) { (void)screen; }

  // Ends the display and gives the terminal back as it was. Safe to call twice.
  virtual void Finish(const Screen& screen) = 0;

  // Standard input and standard output are both the terminal.
  virtual bool Interactive() const = 0;

  // Standard input is not a terminal: its bytes are the keys, and a key poll waits for
  // the next one.
  virtual bool InputRedirected() const { return false; }
};

}  // namespace vortelan
