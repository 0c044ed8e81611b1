#include "shell/catalog_access.h"

#include <unistd.h>

#include <string>

#include "catalog/rebuild.h"
#include "catalog/engine/isam.h"
#include "catalog/engine/rebuild_files.h"

namespace vorn::shell {

namespace {

constexpr const char* kFolderNotWritable =
    "VORN cannot write to the current folder, where it keeps its catalog\n";

bool CurrentFolderWritable() { return access(".", W_OK) == 0; }

// What the user reads after a catalog could not be opened (the rebuild
// question declined, or a rebuild that could not run): the catalog, the
// engine's error, for a rebuild that was cut off the file that blocks the
// next one, and for a folder the program may not write the reason, which
// the engine's error number does not tell.
std::string OpenFailureMessage(const std::string& name, int error) {
  std::string text = "Unable to open catalog " + name + "; status = " + std::to_string(error) + "\n";
  if (error == engine::kIsamBackupAndDataExist)
    text += "An earlier rebuild was interrupted: " + name +
            ".SAV holds the old data of the file it was rebuilding (see VORN(1), AFTER A CRASH)\n";
  if (!CurrentFolderWritable()) text += kFolderNotWritable;
  return text;
}

}  // namespace

ProgramCatalog::ProgramCatalog(kit::MessageForms& forms) : forms_(forms) {}

catalog::CatalogFileblock& ProgramCatalog::Fileblock(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::kVolumes:
      return catalog_.volumes;
    case CatalogKind::kArchives:
      return catalog_.archives;
    case CatalogKind::kFiles:
      break;
  }
  return catalog_.files;
}

// Text on the second-last screen row in attribute 7 (rebuild progress).
void ProgramCatalog::ShowProgress(std::string_view text) {
  kit::Display& display = forms_.display();
  kit::Screen& screen = display.screen();
  std::string row(text.substr(0, screen.Cols()));
  row.resize(screen.Cols(), ' ');
  screen.WriteText(1, screen.Rows() - 1, row, 0x07);
  display.Refresh();
}

// The catalog talks to the user through the program's message forms.
catalog::CatalogPrompts ProgramCatalog::Prompts() {
  kit::MessageForms& forms = forms_;
  catalog::CatalogPrompts prompts;
  prompts.yes_no = [&forms](std::string_view question) { return forms.YesNoPrompt(question); };
  prompts.request_box = [&forms](const std::array<std::string, 4>& lines) {
    return forms.RequestBox({lines[0], lines[1], lines[2], lines[3]});
  };
  prompts.message_box = [&forms](std::string_view text) { forms.MessageBox(text); };
  prompts.bottom_message = [&forms](std::string_view text) { forms.ShowBottomMessage(text); };
  prompts.progress = [this](std::string_view text) { ShowProgress(text); };
  prompts.fatal_error = [&forms](std::string_view text) {
    if (!CurrentFolderWritable()) forms.display().WriteStdoutText(kFolderNotWritable);
    forms.FatalError(text);
  };
  prompts.rebuild_fileblock = [](catalog::CatalogFileblock& fileblock) {
    return catalog::RebuildClosedFileblock(fileblock);
  };
  return prompts;
}

CatalogOpenResult ProgramCatalog::Open(config::Configuration& settings,
                                       const std::string& config_path) {
  catalog_.SetPrompts(Prompts());
  forms_.SetEngineErrorSource([] { return engine::IsamError; });
  catalog::CatalogOptions options;
  options.config_path = config_path;
  if (!catalog::OpenCatalog(catalog_, settings, options))
    return {false, 1, OpenFailureMessage(settings.defaults.catalog_name, engine::IsamError)};
  open_ = true;
  return {};
}

void ProgramCatalog::Close() {
  if (!open_) return;
  catalog::CloseCatalog(catalog_);
  open_ = false;
}

bool ProgramCatalog::Rebuild() { return catalog::RebuildCatalog(catalog_); }

void ProgramCatalog::StoreSelectors(config::Configuration& settings) {
  if (open_) catalog::StoreSelectors(catalog_, settings);
}

catalog::StatisticsRecord ProgramCatalog::Statistics(CatalogKind kind) {
  return Fileblock(kind).statistics();
}

int32_t ProgramCatalog::FirstIndexKeyCount(CatalogKind kind) {
  if (!open_) return 0;
  return Fileblock(kind).UsedKeys(1);
}

}  // namespace vorn::shell
