// The catalog: the three fileblocks of one base name, their statistics and
// the volume list, opened at start-up and closed at shut-down.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalog/catalog_prompts.h"
#include "catalog/fileblock_kinds.h"
#include "catalog/volume_list.h"
#include "config/configuration.h"

namespace vorn::catalog {

class Catalog {
 public:
  Catalog();
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;

  // Installs the program's hooks (empty members get their defaults).
  void SetPrompts(CatalogPrompts prompts);
  const CatalogPrompts& prompts() const { return prompts_; }

  CatalogFileblock& Fileblock(RecordKind kind);
  // Volume, archive, file: the order of opening.
  std::array<CatalogFileblock*, 3> InOpenOrder() { return {&volumes, &archives, &files}; }

  VolumeFileblock volumes;
  ArchiveFileblock archives;
  FileFileblock files;
  VolumeList volume_list;

 private:
  CatalogPrompts prompts_;
};

struct CatalogOptions {
  std::string config_path = "VORN.INI";
  // Bytes the engine's page buffers may take from the free heap.
  int64_t page_pool_bytes = 500000;
};

// Starts the engine (unless it runs already), then OpenCatalogFiles. False
// when the program must stop with exit code 1; the reason has been shown
// through the prompts.
bool OpenCatalog(Catalog& catalog, config::Configuration& config, const CatalogOptions& options = {});

// Opens or creates the three fileblocks of config.defaults.catalog_name,
// reads their statistics records, resets their view selectors, reads the
// rest of the configuration file and loads the volume list. On return the
// configuration's three view selectors equal the fileblocks' (before writing
// the configuration, StoreSelectors brings later changes across).
bool OpenCatalogFiles(Catalog& catalog, config::Configuration& config, const CatalogOptions& options = {});

// Writes each statistics record and closes the file, archive and volume
// fileblocks in that order; "Data may be corrupt" for each that does not
// close cleanly. The engine stays initialised. False when any failed.
bool CloseCatalog(Catalog& catalog);

// Copies the fileblocks' view selectors into the configuration.
void StoreSelectors(const Catalog& catalog, config::Configuration& config);

// The file name of a fileblock's data or index file for a catalog name.
std::string CatalogFileName(std::string_view catalog_name, const char* extension);

}  // namespace vorn::catalog
