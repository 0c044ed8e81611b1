// VORNTINT, the colour configurator: start-up, the menu loop with the
// colour picker, and writing the colours back into VORN.INI.
#pragma once

#include <string>

#include "kit/display.h"

namespace vorn::tint {

struct TintOptions {
  std::string config_path = "VORN.INI";
};

// Runs the program on a display and returns the exit code: 0 after the
// file was written, 1 when VORN.INI is missing, refused or cannot be
// replaced, or the menu or help line cannot be made. The display is closed
// at the end (the texts for standard output are then written).
int RunTint(kit::Display& display, const TintOptions& options = {});

// Runs the program on the terminal; a terminal smaller than 80x25 or none
// at all gives a message on standard error and exit code 1.
int RunTintOnTerminal();

// The entry point: "--help" and "--version" print a short text on standard
// output and give 0 without touching the terminal; other arguments are
// ignored.
int TintMain(int argc, char** argv);

}  // namespace vorn::tint
