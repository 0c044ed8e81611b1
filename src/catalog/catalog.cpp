/*
 * Ties the three fileblocks of a catalog together. The constructor hands each fileblock all three
 * statistics records as its totals. OpenCatalog starts the engine, and OpenCatalogFiles opens
 * volumes, archives and files in that order: it reads or adds each statistics record, lets the
 * configuration file replace the view selectors, recounts after a rebuild and loads the volume
 * list. Any failure during opening closes whatever was already opened. CloseCatalog writes
 * statistics and closes in the reverse order, and StoreSelectors copies the selectors back into
 * the configuration before it is written.
 */
#include "catalog/catalog.h"

#include <algorithm>
#include <filesystem>

#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "config/config_file.h"

namespace vorn::catalog {

namespace {

config::ListKind ListOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::kVolume: return config::ListKind::kVolume;
    case RecordKind::kArchive: return config::ListKind::kArchive;
    case RecordKind::kFile: return config::ListKind::kFile;
  }
  // A value outside the three enumerators falls back to the file list.
  return config::ListKind::kFile;
}

bool FileExists(const std::string& path) {
  // This overload reports failure through `error`, so a missing or unreadable path gives false
  // instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Closes whatever a failed open left open, so no file stays marked in use.
void CloseOpened(Catalog& catalog) {
  for (CatalogFileblock* fileblock : catalog.InOpenOrder()) {
    if (!fileblock->IsOpen()) continue;
    // Statistics are written before Done, while the fileblock is still open.
    fileblock->WriteStatistics();
    fileblock->Done();
  }
  catalog.volume_list.Clear();
}

bool OpenOne(Catalog& catalog, CatalogFileblock& fileblock, const std::string& name) {
  // Existence is checked before Open, which can create the file, so `existed` tells an old catalog
  // from a new one. Failing to open an existing file returns false without this message.
  bool existed = FileExists(CatalogFileName(name, DataExtension(fileblock.kind())));
  if (!fileblock.Open(name)) {
    if (!existed) catalog.prompts().fatal_error("Unable to open fileblock");
    return false;
  }
  // An existing file has its statistics record read; a new one has it added.
  if (existed)
    fileblock.ReadStatistics();
  else
    fileblock.AddStatistics();
  fileblock.ResetSelector();
  return true;
}

// The configuration file replaces the selectors when it exists.
bool ReadSelectors(Catalog& catalog, config::Configuration& config, const CatalogOptions& options) {
  // The configuration is first given the fileblocks' selectors, so the copy back below leaves a
  // selector unchanged unless reading the file changes it.
  for (CatalogFileblock* fileblock : catalog.InOpenOrder())
    config.Selector(ListOf(fileblock->kind())) = fileblock->selector();
  config::ConfigResult result = config::ReadRemainingPart(config, options.config_path);
  // Only an I/O error stops the open; any other status carries on.
  if (result.status == config::ConfigStatus::kIoError) {
    catalog.prompts().fatal_error(config::IoErrorMessage(result.dos_error, options.config_path));
    return false;
  }
  for (CatalogFileblock* fileblock : catalog.InOpenOrder())
    fileblock->selector() = config.Selector(ListOf(fileblock->kind()));
  return true;
}

// Counts every record of the catalog anew. Used after a rebuild at open: the
// counters in record 2 are those of the last clean close, not of the data
// that a program stopped while cataloguing left behind.
void RecountStatistics(Catalog& catalog) {
  // All three fileblocks are zeroed before any counting starts, because AddToTotals can add to the
  // statistics of every fileblock, not only its own.
  for (CatalogFileblock* fileblock : catalog.InOpenOrder()) ZeroCounters(fileblock->statistics());
  for (CatalogFileblock* fileblock : catalog.InOpenOrder()) {
    if (!fileblock->ClearKey(kNameIndex)) continue;
    int32_t ref = 0;
    std::string key;
    CatalogRecord record;
    while (fileblock->NextKey(kNameIndex, ref, key)) {
      // Deleted records, and records that cannot be read, are left out of the counts.
      if (fileblock->ReadRecord(ref, record) && !CatalogFileblock::IsDeleted(record))
        fileblock->AddToTotals(record);
    }
  }
}

}  // namespace

Catalog::Catalog() {
  SetPrompts({});
  // Each fileblock gets the same three statistics records, in volume, archive, file order.
  volumes.set_totals({&volumes.statistics(), &archives.statistics(), &files.statistics()});
  archives.set_totals({&volumes.statistics(), &archives.statistics(), &files.statistics()});
  files.set_totals({&volumes.statistics(), &archives.statistics(), &files.statistics()});
}

void Catalog::SetPrompts(CatalogPrompts prompts) {
  // The fileblocks keep a pointer to prompts_, which is why Catalog cannot be copied.
  prompts_ = WithDefaults(std::move(prompts));
  for (CatalogFileblock* fileblock : InOpenOrder()) fileblock->set_prompts(&prompts_);
}

CatalogFileblock& Catalog::Fileblock(RecordKind kind) {
  switch (kind) {
    case RecordKind::kVolume: return volumes;
    case RecordKind::kArchive: return archives;
    case RecordKind::kFile: return files;
  }
  return files;
}

std::string CatalogFileName(std::string_view catalog_name, const char* extension) {
  std::string name;
  for (char c : catalog_name)
    if (c != ' ') name.push_back(c);
  // Blanks are removed first. The extension is stripped only when its dot follows the last
  // separator: "MY CAT.OLD" with "DAT" gives "MYCAT.DAT", while "C:\DIR.X\CAT" gives
  // "C:\DIR.X\CAT.DAT".
  size_t dot = name.rfind('.');
  size_t separator = name.find_last_of("/\\:");
  if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) name.resize(dot);
  return name + "." + extension;
}

bool OpenCatalog(Catalog& catalog, config::Configuration& config, const CatalogOptions& options) {
  if (!engine::EngineInitialised()) {
    // The engine is told to leave free whatever the page pool does not take. Example: a free heap
    // of 2,000,000 and a pool of 500,000 leave 1,500,000; a heap smaller than the pool gives 0.
    int64_t keep_free = std::max<int64_t>(engine::FreeHeap() - options.page_pool_bytes, 0);
    engine::InitEngine(0, keep_free);
    if (!engine::IsamOK) {
      catalog.prompts().fatal_error("Fatal error " + std::to_string(engine::IsamError) +
                                    " initializing Filer");
      return false;
    }
  }
  return OpenCatalogFiles(catalog, config, options);
}

bool OpenCatalogFiles(Catalog& catalog, config::Configuration& config, const CatalogOptions& options) {
  const std::string name = config.defaults.catalog_name;
  for (CatalogFileblock* fileblock : catalog.InOpenOrder()) {
    if (!OpenOne(catalog, *fileblock, name)) {
      // The error is saved first because closing the others can change IsamError; restoring it
      // lets the caller see why the open failed.
      int error = engine::IsamError;
      CloseOpened(catalog);
      engine::SetIsamError(error);
      return false;
    }
  }
  if (!ReadSelectors(catalog, config, options)) {
    CloseOpened(catalog);
    return false;
  }
  const auto opened = catalog.InOpenOrder();
  // A recount is done when any fileblock was rebuilt, and it recounts all three.
  if (std::any_of(opened.begin(), opened.end(), [](CatalogFileblock* f) { return f->rebuilt_at_open(); }))
    RecountStatistics(catalog);
  catalog.volume_list.Load(catalog.volumes);
  // A successful open leaves no engine error behind.
  engine::SetIsamError(0);
  return true;
}

bool CloseCatalog(Catalog& catalog) {
  bool all_closed = true;
  for (CatalogFileblock* fileblock : {static_cast<CatalogFileblock*>(&catalog.files),
                                      static_cast<CatalogFileblock*>(&catalog.archives),
                                      static_cast<CatalogFileblock*>(&catalog.volumes)}) {
    // The volume list is cleared when the loop reaches volumes, even if that fileblock is not
    // open.
    if (fileblock == &catalog.volumes) catalog.volume_list.Clear();
    if (!fileblock->IsOpen()) continue;
    bool written = fileblock->WriteStatistics();
    fileblock->Done();
    // The engine status after Done counts as a failure too, not only a failed statistics write.
    if (!written || !engine::IsamOK) {
      catalog.prompts().message_box("Data may be corrupt");
      all_closed = false;
    }
  }
  return all_closed;
}

void StoreSelectors(const Catalog& catalog, config::Configuration& config) {
  config.Selector(config::ListKind::kVolume) = catalog.volumes.selector();
  config.Selector(config::ListKind::kArchive) = catalog.archives.selector();
  config.Selector(config::ListKind::kFile) = catalog.files.selector();
}

}  // namespace vorn::catalog
