#pragma once

namespace vortelan {

class Console;

// One design screen; returns to the menu when the user leaves it.
void YagiScreen(Console& console);

}  // namespace vortelan
