/*
 * Implements the ProgramContext members that feed the message forms and the status screen from the
 * current settings and catalog, and WriteSettings. InstallFormColours maps three colour records
 * and the dialog control colours onto the forms. DrawStatusScreen builds a fresh status screen and
 * fills in its figures at once. The Redraw calls do nothing while no status screen exists, so
 * commands may call them before it is drawn or after shut-down has dropped it.
 */
#include "shell/program_context.h"

#include <algorithm>

#include "base/free_memory.h"
#include "config/config_file.h"

namespace vorn::shell {
namespace {

// Gathers the statistics of the three catalog kinds as volumes, archives, files, along with the
// default catalog name, the drive letter and free memory read at call time.
StatusFigures CurrentFigures(ProgramContext& context) {
  StatusFigures figures;
  figures.volumes = context.catalog.Statistics(CatalogKind::kVolumes);
  figures.archives = context.catalog.Statistics(CatalogKind::kArchives);
  figures.files = context.catalog.Statistics(CatalogKind::kFiles);
  figures.catalog_name = context.settings.defaults.catalog_name;
  figures.drive = static_cast<char>(context.settings.defaults.drive_letter);
  figures.free_memory = base::AvailableMemory();
  return figures;
}

}  // namespace

ProgramContext::ProgramContext(kit::Display& display, dos::DriveTable& drives)
    : display(display), drives(drives), forms(display), catalog(forms) {}

void ProgramContext::InstallFormColours() {
  kit::MessageFormColours colours;
  colours.main_screen = Colours(config::ColourRecord::kStatusScreen);
  colours.request_window = Colours(config::ColourRecord::kRequestWindows);
  colours.dialog = Colours(config::ColourRecord::kDialogBoxes);
  colours.controls = settings.dialog_colours;
  forms.SetColours(colours);
}

void ProgramContext::DrawStatusScreen() {
  // A new StatusScreen replaces any earlier one, so a call after the row count has changed draws
  // for the new geometry.
  status = std::make_unique<StatusScreen>(display.screen(),
                                          Colours(config::ColourRecord::kStatusScreen));
  status->Draw();
  RedrawCounts();
}

void ProgramContext::RedrawCounts() {
  if (status) status->DrawCounts(CurrentFigures(*this));
}

void ProgramContext::RedrawNameAndDrive() {
  if (status) {
    status->DrawNameAndDrive(settings.defaults.catalog_name,
                             static_cast<char>(settings.defaults.drive_letter));
  }
}

void ProgramContext::RedrawMemory() {
  if (status) status->DrawMemory(base::AvailableMemory());
}

void WriteSettings(ProgramContext& context) {
  // Selectors are copied from the catalog into the settings first, so the file holds the current
  // ones.
  context.catalog.StoreSelectors(context.settings);
  config::ConfigResult result = config::Write(context.settings, context.config_path);
  if (result.Ok()) return;
  const std::string message = config::IoErrorMessage(result.dos_error);
  // The message goes to standard output as well as to the fatal box, so it is still readable after
  // the program ends.
  context.display.WriteStdoutText(message + "\n");
  context.forms.FatalError(message);
}

}  // namespace vorn::shell
