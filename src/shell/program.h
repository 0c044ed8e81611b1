// Start-up, main loop and shut-down of VORN.
#pragma once

#include <memory>
#include <string>

#include "dos/drive_table.h"
#include "kit/display.h"

namespace vorn::shell {

struct ProgramOptions {
  std::string config_path = "VORN.INI";
  // The drives the program catalogues; null: the program's own table
  // (VORN_DRIVES).
  dos::DriveTable* drives = nullptr;
};

// Runs the whole program on a display (over the terminal, or over the
// headless backend in tests) and returns the exit code: 0 for a normal end,
// 1 when start-up fails. The display is closed at the end of the run (the
// terminal is given back and the texts kept for standard output written);
// what went to standard output stays readable in it.
int RunProgram(kit::Display& display, const ProgramOptions& options = {});

// Runs the program on the terminal. A terminal smaller than 80x25 or none at
// all gives a message on standard error and exit code 1.
int RunProgramOnTerminal();

}  // namespace vorn::shell
