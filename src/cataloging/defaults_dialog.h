// The Defaults dialog: the drive that is catalogued, the catalog's name and
// the options Request Disk Load and Add Disk Letter. A new catalog name
// closes the open catalog and opens (creating) the one of that name, which
// the caller does through a hook, since the catalog's opening and the
// configuration file belong to the program.
#pragma once

#include <functional>
#include <string_view>

#include "config/system_defaults.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"

namespace vorn::cataloging {

struct DefaultsDialogHooks {
  // Called when Ok changed the catalog name (already in the settings): close
  // the old catalog, write the configuration file, open the catalog of the
  // new name and redraw the status screen's counts.
  std::function<void()> switch_catalog;
  // Redraws the status screen's counts as the dialog goes.
  std::function<void()> redraw_counts;
};

enum class DefaultsDialogEnd {
  kOk,             // the settings were stored
  kCancel,         // Cancel, Esc or the kit ending it: nothing stored
  kPostedCommand,  // Alt-X, Alt-A or F5 was posted: nothing stored
  kNotCreated,     // the dialog could not be made: nothing changed
};

// True for a name the catalog's files can be made of in the current
// folder: not blank, no folder or drive separators, no dot.
bool UsableCatalogName(std::string_view name);

// Runs the dialog over `defaults`. A new catalog name that cannot name files
// shows "Invalid catalog name" and keeps the dialog open.
DefaultsDialogEnd RunDefaultsDialog(kit::MessageForms& forms, kit::PostedCommand& posted,
                                    config::SystemDefaults& defaults,
                                    const DefaultsDialogHooks& hooks);

}  // namespace vorn::cataloging
