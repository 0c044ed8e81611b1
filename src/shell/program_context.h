// What the main loop and the commands it runs share, all reached through
// the one ProgramContext that RunProgram makes: the display everything is
// drawn on, the settings as read from VORN.INI, the message forms, the open
// catalog, the posted command, the three permanent screen objects and the
// redraws of the status screen that commands ask for after they changed
// something.
#pragma once

#include <memory>
#include <string>

#include "cataloging/run_state.h"
#include "config/configuration.h"
#include "dos/drive_table.h"
#include "kit/colours.h"
#include "kit/display.h"
#include "kit/menu.h"
#include "kit/modal_loop.h"
#include "kit/posted_command.h"
#include "shell/catalog_access.h"
#include "shell/help_line.h"
#include "kit/message_forms.h"
#include "shell/status_screen.h"

namespace vorn::shell {

struct ProgramContext {
  // The display and the drive table must outlive the context.
  ProgramContext(kit::Display& display, dos::DriveTable& drives);

  kit::Display& display;
  dos::DriveTable& drives;
  config::Configuration settings;
  std::string config_path = "VORN.INI";
  kit::MessageForms forms;
  ProgramCatalog catalog;
  kit::PostedCommand posted;
  // The names and category of the cataloging runs, kept between runs.
  cataloging::RunState run_state;
  kit::Menu* menu = nullptr;
  HelpLine* help_line = nullptr;
  std::unique_ptr<StatusScreen> status;

  const kit::ColourSet& Colours(config::ColourRecord which) const {
    return settings.Colours(which);
  }
  // The hot-key rule of the screens that post Alt-X, Alt-A and F5.
  kit::HotKeys PostingHotKeys() { return kit::HotKeys::Post(posted); }
  // Gives the message forms the colours of the current settings.
  void InstallFormColours();
  // Draws the status screen for the current geometry, then its counts.
  void DrawStatusScreen();
  // Rewrites the statistics table, then name and drive, then free memory.
  void RedrawCounts();
  void RedrawNameAndDrive();
  void RedrawMemory();
};

// Writes the whole configuration file. A failure is fatal: the error is
// reported with its number and the program ends with exit code 1.
void WriteSettings(ProgramContext& context);

}  // namespace vorn::shell
