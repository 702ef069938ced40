/*
 * Standard output alone decides which terminal is built, and a wrapper for busy polling goes
 * around it on request.
 */
#include "platform/terminal_factory.hpp"

#include <unistd.h>

#include "platform/busy_poll_terminal.hpp"
#include "platform/curses_terminal.hpp"
#include "platform/frame_terminal.hpp"

namespace vortelan {

namespace {

std::unique_ptr<Terminal> MakeSleepingTerminal(std::string& error) {
  if (!isatty(STDOUT_FILENO)) {
    return std::make_unique<FrameTerminal>(STDIN_FILENO, STDOUT_FILENO);
  }
  return CursesTerminal::Open(error);
}

}  // namespace

std::unique_ptr<Terminal> MakeTerminal(std::string& error, WaitStrategy wait) {
  std::unique_ptr<Terminal> terminal = MakeSleepingTerminal(error);
  // A failed open stays null here, so the caller sees it along with the message in error.
  if (terminal && wait == WaitStrategy::kBusyPoll) {
    return std::make_unique<BusyPollTerminal>(std::move(terminal));
  }
  return terminal;
}

}  // namespace vortelan
