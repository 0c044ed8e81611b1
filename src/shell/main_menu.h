// The main menu: building the menu bar from the tree, the protection of the
// View items by the catalog's key counts, and the dispatch of a chosen item.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/colours.h"
#include "kit/menu.h"
#include "shell/program_context.h"

namespace vorn::shell {

// Builds the bar on row 2, columns 1-80 of the display, in the main-menu
// colours. On failure returns null and sets *status to the kit's
// initialisation status.
std::unique_ptr<kit::Menu> BuildMainMenu(kit::Display& display, const kit::ColourSet& colours,
                                         int* status);

// Protects the View item of each catalog file whose first index has no key
// (Files 8, Archives 9, Volumes 10) and makes the others selectable again.
void ProtectViewItems(kit::Menu& menu, int32_t volume_keys, int32_t archive_keys,
                      int32_t file_keys);

// Runs what the chosen item's key stands for.
void DispatchMenuKey(ProgramContext& context, int key);

// Takes the menu off the screen, switches the screen lines and draws the
// status screen again for the new row count.
void RunScreenLinesToggle(ProgramContext& context);

}  // namespace vorn::shell
