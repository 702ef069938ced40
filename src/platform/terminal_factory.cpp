#include "platform/terminal_factory.hpp"

#include <unistd.h>

#include "platform/curses_terminal.hpp"
#include "platform/frame_terminal.hpp"

namespace vortelan {

std::unique_ptr<Terminal> MakeTerminal(std::string& error) {
  if (!isatty(STDOUT_FILENO)) {
    return std::make_unique<FrameTerminal>(STDIN_FILENO, STDOUT_FILENO);
  }
  return CursesTerminal::Open(error);
}

}  // namespace vortelan
