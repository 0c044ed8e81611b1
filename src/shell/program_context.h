// What the main loop and the commands it runs share: the settings as read
// from VORN.INI, the three permanent screen objects and the redraws of the
// status screen that commands ask for after they changed something.
#pragma once

#include <memory>
#include <string>

#include "config/configuration.h"
#include "kit/colours.h"
#include "kit/menu.h"
#include "shell/help_line.h"
#include "shell/status_screen.h"

namespace vorn::shell {

struct ProgramContext {
  config::Configuration settings;
  std::string config_path = "VORN.INI";
  kit::Menu* menu = nullptr;
  HelpLine* help_line = nullptr;
  std::unique_ptr<StatusScreen> status;

  const kit::ColourSet& Colours(config::ColourRecord which) const {
    return settings.Colours(which);
  }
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
