// Start-up, main loop and shut-down of VORN.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace vorn::shell {

struct ProgramOptions {
  std::string config_path = "VORN.INI";
};

// Runs the whole program on a backend (the terminal, or the headless backend
// in tests) and returns the exit code: 0 for a normal end, 1 when start-up
// fails. The display is installed for the run and uninstalled at its end.
int RunProgram(std::unique_ptr<kit::Backend> backend, const ProgramOptions& options = {});

// Runs the program on the terminal. A terminal smaller than 80x25 or none at
// all gives a message on standard error and exit code 1.
int RunProgramOnTerminal();

}  // namespace vorn::shell
