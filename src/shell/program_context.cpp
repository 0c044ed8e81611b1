#include "shell/program_context.h"

#include <algorithm>

#include "base/free_memory.h"
#include "config/config_file.h"
#include "kit/display.h"
#include "kit/stdout_text.h"
#include "shell/catalog_access.h"
#include "shell/message_forms.h"

namespace vorn::shell {
namespace {

StatusFigures CurrentFigures(const ProgramContext& context) {
  StatusFigures figures;
  figures.volumes = CatalogStatistics(CatalogKind::kVolumes);
  figures.archives = CatalogStatistics(CatalogKind::kArchives);
  figures.files = CatalogStatistics(CatalogKind::kFiles);
  figures.catalog_name = context.settings.defaults.catalog_name;
  figures.drive = static_cast<char>(context.settings.defaults.drive_letter);
  figures.free_memory = base::AvailableMemory();
  return figures;
}

}  // namespace

void ProgramContext::DrawStatusScreen() {
  status = std::make_unique<StatusScreen>(kit::Display::Get().screen(),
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
  StoreCatalogSelectors(context.settings);
  config::ConfigResult result = config::Write(context.settings, context.config_path);
  if (result.Ok()) return;
  const std::string message = config::IoErrorMessage(result.dos_error);
  kit::WriteStdoutText(message + "\n");
  FatalError(message);
}

}  // namespace vorn::shell
