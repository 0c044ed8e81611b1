// The program's one door to the catalog: opening it at start-up, closing it
// at exit, the three statistics records shown on the status screen and the
// key counts that decide whether the View items can be chosen. Everything
// the shell needs from the catalog goes through the ProgramCatalog that the
// program context owns, so that the rest of the shell does not depend on
// how the catalog is stored.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/catalog.h"
#include "catalog/statistics_record.h"
#include "config/configuration.h"
#include "kit/message_forms.h"

namespace vorn::shell {

// The three catalog files, in the order the catalog opens them.
enum class CatalogKind { kVolumes = 0, kArchives = 1, kFiles = 2 };

// Outcome of opening the catalog at start-up.
struct CatalogOpenResult {
  bool ok = true;
  int exit_code = 0;    // when not ok: the code the program ends with
  std::string message;  // when not ok: what to write to standard output
};

class ProgramCatalog {
 public:
  // The catalog talks to the user through `forms`.
  explicit ProgramCatalog(kit::MessageForms& forms);
  ProgramCatalog(const ProgramCatalog&) = delete;
  ProgramCatalog& operator=(const ProgramCatalog&) = delete;

  // Opens (creating when missing) the catalog named in the settings, then
  // reads the rest of the configuration file (layouts, view selectors and
  // colours) into the settings. Failures have been shown to the user.
  CatalogOpenResult Open(config::Configuration& settings, const std::string& config_path);
  // Writes the statistics records and closes the catalog files.
  void Close();
  bool IsOpen() const { return open_; }
  // Rebuilds the volume, archive and file catalog files; false when a
  // rebuild failed (the program must then end with exit code 1).
  bool Rebuild();
  // Copies the catalog files' view selectors into the settings before they
  // are written.
  void StoreSelectors(config::Configuration& settings);

  // The statistics record of one catalog file as the catalog keeps it in memory.
  catalog::StatisticsRecord Statistics(CatalogKind kind);
  // Number of keys in the first index of one catalog file (0 when closed).
  int32_t FirstIndexKeyCount(CatalogKind kind);

  // The catalog itself, for the screens that read and change records.
  catalog::Catalog& catalog() { return catalog_; }
  catalog::CatalogFileblock& Fileblock(CatalogKind kind);

 private:
  catalog::CatalogPrompts Prompts();
  void ShowProgress(std::string_view text);

  kit::MessageForms& forms_;
  catalog::Catalog catalog_;
  bool open_ = false;
};

}  // namespace vorn::shell
