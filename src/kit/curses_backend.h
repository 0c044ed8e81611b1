// The terminal backend on ncursesw. This header does not include curses;
// only curses_backend.cpp does.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace vorn::kit {

// Opens the terminal. Returns null with a message in *error when the
// terminal cannot be used (no terminal, unknown TERM).
std::unique_ptr<Backend> MakeCursesBackend(std::string* error);

// The size of the controlling terminal before curses is started (from the
// terminal driver, else LINES/COLUMNS). False when it cannot be found.
bool QueryTerminalSize(int* cols, int* rows);

// Whether the terminal is at least 80x25 (see TerminalBigEnough in
// display.h). The caller writes TerminalTooSmallMessage to standard error
// and exits with code 1 when not.
bool CursesTerminalBigEnough(const Backend& backend);

}  // namespace vorn::kit
