#include "shell/catalog_access.h"

#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_prompts.h"
#include "catalog/rebuild.h"
#include "catalog/engine/isam.h"
#include "kit/display.h"
#include "shell/message_forms.h"

namespace vorn::shell {
namespace {

catalog::Catalog& TheCatalog() {
  static catalog::Catalog the_catalog;
  return the_catalog;
}

bool catalog_open = false;

catalog::CatalogFileblock& FileblockOf(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::kVolumes:
      return TheCatalog().volumes;
    case CatalogKind::kArchives:
      return TheCatalog().archives;
    case CatalogKind::kFiles:
      break;
  }
  return TheCatalog().files;
}

// Text on the second-last screen row in attribute 7 (rebuild progress).
void ShowProgress(std::string_view text) {
  kit::Screen& screen = kit::Display::Get().screen();
  std::string row(text.substr(0, screen.Cols()));
  row.resize(screen.Cols(), ' ');
  screen.WriteText(1, screen.Rows() - 1, row, 0x07);
  kit::Display::Get().Refresh();
}

// The catalog talks to the user through the program's message forms.
catalog::CatalogPrompts ProgramPrompts() {
  catalog::CatalogPrompts prompts;
  prompts.yes_no = [](std::string_view question) { return YesNoPrompt(question); };
  prompts.request_box = [](const std::array<std::string, 4>& lines) {
    return RequestBox({lines[0], lines[1], lines[2], lines[3]});
  };
  prompts.message_box = [](std::string_view text) { MessageBox(text); };
  prompts.bottom_message = [](std::string_view text) { ShowBottomMessage(text); };
  prompts.progress = ShowProgress;
  prompts.fatal_error = [](std::string_view text) { FatalError(text); };
  prompts.rebuild_fileblock = [](catalog::CatalogFileblock& fileblock) {
    return catalog::RebuildClosedFileblock(fileblock);
  };
  return prompts;
}

int LastEngineError() { return engine::IsamError; }

}  // namespace

CatalogOpenResult OpenProgramCatalog(config::Configuration& settings,
                                     const std::string& config_path) {
  TheCatalog().SetPrompts(ProgramPrompts());
  SetEngineErrorSource(LastEngineError);
  catalog::CatalogOptions options;
  options.config_path = config_path;
  if (!catalog::OpenCatalog(TheCatalog(), settings, options)) return {false, 1, ""};
  catalog_open = true;
  return {};
}

void CloseProgramCatalog() {
  if (!catalog_open) return;
  catalog::CloseCatalog(TheCatalog());
  catalog_open = false;
}

bool ProgramCatalogOpen() { return catalog_open; }

bool RebuildProgramCatalog() { return catalog::RebuildCatalog(TheCatalog()); }

void StoreCatalogSelectors(config::Configuration& settings) {
  if (catalog_open) catalog::StoreSelectors(TheCatalog(), settings);
}

catalog::StatisticsRecord CatalogStatistics(CatalogKind kind) {
  return FileblockOf(kind).statistics();
}

int32_t FirstIndexKeyCount(CatalogKind kind) {
  if (!catalog_open) return 0;
  return FileblockOf(kind).UsedKeys(1);
}

}  // namespace vorn::shell
