#pragma once

namespace vortelan {

class Console;

// The two-element quad screen of menu entry 6; returns to the menu when the user leaves it.
void QuadScreen(Console& console);

}  // namespace vortelan
