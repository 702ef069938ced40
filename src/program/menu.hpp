#pragma once
// The main menu: the program's first screen and the hub of its loop.

namespace vortelan {

class Console;

// Runs the menu loop until the exit entry (which ends the program) or a fatal end.
[[noreturn]] void RunMainMenu(Console& console);

}  // namespace vortelan
