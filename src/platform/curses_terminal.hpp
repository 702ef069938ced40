#pragma once
// Full screen on a real terminal through ncursesw.

#include <memory>
#include <string>

#include "platform/terminal.hpp"

namespace vortelan {

class CursesTerminal : public Terminal {
 public:
  // Null, with a message in error, when the terminal cannot be set up.
  static std::unique_ptr<CursesTerminal> Open(std::string& error);
};

}  // namespace vortelan
