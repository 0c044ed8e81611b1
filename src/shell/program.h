// Start-up, main loop and shut-down of VORN.
#pragma once

namespace vorn::shell {

// Runs the whole program on the terminal; returns the exit code.
int RunProgram();

}  // namespace vorn::shell
