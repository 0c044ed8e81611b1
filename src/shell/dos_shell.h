// The DOS shell: the user leaves VORN for a command prompt and comes back to
// the screen and the catalog as they were. The catalog files are closed and
// the engine shut down while the child runs, so that the files can be
// copied or examined; reopening reads the layouts, view selectors and
// colours from VORN.INI again, so changes made meanwhile (by VORNTINT, say)
// reach the screens created afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dos/command_runner.h"

namespace vorn::shell {

struct ProgramContext;

// How a program or command is run: the text, whether it always goes through
// the command processor, the progress routine and the hand-over of the
// terminal. 0 for success, else the DOS error of a failed start. The program
// uses dos::RunCommand; tests put a stand-in here.
using CommandRunner = std::function<uint16_t(const std::string& command, bool use_processor,
                                             const dos::RunProgress& progress,
                                             const dos::TerminalHandover& terminal)>;

// Closes the catalog and the engine, runs the command processor, opens the
// catalog again. A catalog that cannot be opened again ends the program.
void DosShell(ProgramContext& context);

// Runs a command through the context's runner: the screen is saved and
// cleared before it and restored after it (with a 5-second pause when a
// command text was given or the start failed), the terminal is handed to the
// child and taken back with the keys typed meanwhile dropped, and a failed
// start shows the "DOS Error" box. Returns the runner's result.
uint16_t RunDosCommand(ProgramContext& context, const std::string& command);

// The pause after a command text or a failed start, in milliseconds.
constexpr int kCommandPauseMs = 5000;

}  // namespace vorn::shell
