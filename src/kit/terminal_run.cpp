/*
 * Checks the terminal size twice, first by a query made without curses and then through the curses
 * backend. The Display is built and the program run only when both checks pass; each failure
 * prints to standard error and returns 1.
 */
#include "kit/terminal_run.h"

#include <iostream>
#include <memory>
#include <string>

#include "kit/curses_backend.h"

namespace vorn::kit {

int RunOnTerminal(const std::function<int(Display& display)>& program) {
  int cols = 0, rows = 0;
  // A failed size query skips this check, leaving only the curses one.
  if (QueryTerminalSize(&cols, &rows) && !TerminalBigEnough(cols, rows)) {
    std::cerr << TerminalTooSmallMessage(cols, rows) << '\n';
    return 1;
  }
  std::string error;
  std::unique_ptr<Backend> backend = MakeCursesBackend(&error);
  if (!backend) {
    std::cerr << error << '\n';
    return 1;
  }
  if (!CursesTerminalBigEnough(*backend)) {
    cols = backend->TerminalCols();
    rows = backend->TerminalRows();
    backend.reset();  // gives the terminal back before the message
    std::cerr << TerminalTooSmallMessage(cols, rows) << '\n';
    return 1;
  }
  Display display(std::move(backend));
  return program(display);
}

}  // namespace vorn::kit
