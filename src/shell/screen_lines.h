// The screen-lines toggle: between 25 rows and the tallest screen the
// terminal has room for (50, else 43). A terminal with fewer than 43 rows
// behaves like a display without the small font: nothing changes, except
// that a tall screen the terminal has shrunk under goes back to 25 rows.
#pragma once

#include "kit/display.h"

namespace vorn::shell {

// The row count the toggle switches to from `current_rows` on a terminal
// whose tallest screen is `best_tall_rows` (50, 43 or 25).
int ToggledRows(int current_rows, int best_tall_rows);

// Whether the toggle can change anything: the terminal offers a taller
// screen, or the screen is tall now.
bool ScreenLinesAvailable(kit::Display& display);

// Switches the display's rows; returns true when they changed.
bool ToggleScreenLines(kit::Display& display);

}  // namespace vorn::shell
