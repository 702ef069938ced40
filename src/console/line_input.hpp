#pragma once
// Line input: the prompt, the edited line and the reading of it
// (Console::InputNumber and Console::InputText are defined with it).

#include <string>

namespace vortelan {

class Console;

// Reads one edited line at the writing position; ends at Enter.
std::string EditLine(Console& console);

}  // namespace vortelan
