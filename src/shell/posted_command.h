// The posted command: a hot key seen inside a modal sub-screen (Alt-X, Alt-A
// or F5) is stored here, the sub-screen closes, and the main loop hands the
// command to the main menu, which returns it at once.
//
// A sub-screen binds the keys with BindPostingKeys and, for each command its
// Run() returns, asks PostIfHotKey; when that is true it closes.
#pragma once

#include <array>
#include <cstdint>

#include "kit/command_processor.h"

namespace vorn::shell {

namespace command {
constexpr int kExit = 201;         // Alt-X
constexpr int kQuickUpdate = 205;  // Alt-A
constexpr int kQuickUpdateF5 = 215;
}  // namespace command

// Binds Alt-X -> 201, Alt-A -> 205 and F5 -> 215 in a component's key map.
void BindPostingKeys(kit::CommandProcessor& commands);

// Stores 201 for 201, and 205 for 205 or 215; returns true for these three
// (the sub-screen then closes) and false for any other command.
bool PostIfHotKey(int command);

// The command code waiting for the main loop (0 = none).
int PostedCommand();
// Clears the posted command and the bytes kept after it.
void ClearPostedCommand();

}  // namespace vorn::shell
