// Starting a full-screen program on the terminal: the terminal must be
// there, usable by curses and at least 80x25 before the program's display
// is made over it.
#pragma once

#include <functional>

#include "kit/display.h"

namespace vorn::kit {

// Opens the terminal, runs `program` on a display over it and returns the
// program's exit code. No terminal, one curses cannot use or one smaller
// than 80x25 gives a message on standard error and 1, and the program does
// not run.
int RunOnTerminal(const std::function<int(Display& display)>& program);

}  // namespace vorn::kit
