#include "platform/curses_terminal.hpp"

namespace vortelan {

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string& error) {
  error = "the full-screen terminal is not built yet";
  return nullptr;
}

}  // namespace vortelan
