// Opens a catalog one of whose six files is replaced by arbitrary bytes, then
// walks, reads, changes and closes what opened. Every outcome must be one of
// the catalog's messages or codes, never a crash, hang or overread.
//
// Input: byte 0 chooses the file (bits 0-2: DAV IXV DAA IXA DAF IXF, 6 and 7
// DAF again) and the answer to the rebuild questions (bit 3: Yes, which runs
// the rebuild); the rest is the file's new content.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_file_reader.h"
#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "catalog/rebuild.h"
#include "catalog/retry_rule.h"
#include "scratch_folder.h"

using namespace vorn;
using namespace vorn::catalog;

namespace {

// Durability is not what is tested here; skipping fsync keeps runs fast.
class NoSyncIo : public engine::FileIo {
 public:
  int Sync(int) override { return 0; }
};

const char* const kFiles[] = {"CATALOG.DAV", "CATALOG.IXV", "CATALOG.DAA",
                              "CATALOG.IXA", "CATALOG.DAF", "CATALOG.IXF"};

CatalogRecord Sample(RecordKind kind, int n) {
  CatalogRecord r;
  r.in_use = 1;
  r.kind = static_cast<uint8_t>(kind);
  r.name = (kind == RecordKind::kArchive ? "ARC" : "F") + std::to_string(n) +
           (kind == RecordKind::kArchive ? ".ZIP" : ".TXT");
  r.volume_name = "VOL" + std::to_string(n % 3);
  r.size = n * 100;
  r.date = 140000 + n;
  r.directory = "\\DIR" + std::to_string(n % 4) + "\\";
  if (kind == RecordKind::kArchive) {
    r.archive_name = JustName(r.name);
    r.archive_type = 9;
  }
  if (n % 3 == 0) r.notes = "note " + std::to_string(n) + '\x1a';
  return r;
}

config::Configuration ConfigFor(const std::string& folder) {
  config::Configuration config;
  config.defaults.catalog_name = folder + "/CATALOG";
  return config;
}

CatalogOptions OptionsFor(const std::string& folder) {
  CatalogOptions options;
  options.config_path = folder + "/VORN.INI";
  return options;
}

// The folder with a small valid catalog that every input starts from.
const std::string& BaseFolder() {
  static std::string base = [] {
    static const std::string made = vorn::fuzzing::ScratchFolder("catalog_fuzz");
    static NoSyncIo io;
    engine::SetFileIo(&io);
    SetRetryWait([](int) {});  // the retry's pause only slows the search
    engine::InitEngine(0, std::max<int64_t>(engine::FreeHeap() - 200000, 0));
    std::string folder = made + "/base";
    std::filesystem::create_directories(folder);
    Catalog catalog;
    config::Configuration config = ConfigFor(folder);
    if (!OpenCatalog(catalog, config, OptionsFor(folder))) std::abort();
    int32_t ref = 0;
    for (int n = 1; n <= 4; ++n) {
      CatalogRecord volume = Sample(RecordKind::kVolume, n);
      volume.name = "VOL" + std::to_string(n);
      catalog.volumes.AddRecord(volume, ref);
    }
    for (int n = 1; n <= 15; ++n) catalog.archives.AddRecord(Sample(RecordKind::kArchive, n), ref);
    for (int n = 1; n <= 50; ++n) catalog.files.AddRecord(Sample(RecordKind::kFile, n), ref);
    CloseCatalog(catalog);
    return folder;
  }();
  return base;
}

void Prepare(const std::string& work, int target, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(work);
  for (const char* name : kFiles)
    std::filesystem::copy_file(BaseFolder() + "/" + name, work + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(work + "/CATALOG.SAV");
  std::filesystem::remove(work + "/CATALOG.MSG");
  std::ofstream(work + "/" + kFiles[target], std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Walk(CatalogFileblock& fileblock) {
  for (int index = 1; index <= fileblock.index_count(); ++index) {
    if (!fileblock.ClearKey(index)) continue;
    int32_t ref = 0;
    std::string key;
    CatalogRecord record;
    for (int steps = 0; steps < 300 && fileblock.NextKey(index, ref, key); ++steps)
      fileblock.ReadRecord(ref, record);
  }
}

void Change(Catalog& catalog) {
  int32_t ref = 0;
  CatalogRecord record = Sample(RecordKind::kFile, 7);
  if (catalog.files.AddRecord(record, ref)) {
    CatalogRecord changed = record;
    changed.name = "CHANGED.TXT";
    if (catalog.files.ModifyRecord(ref, record, changed)) record = changed;
    catalog.files.DeleteRecord(ref, record);
  }
  catalog.archives.ChangeSequence("DNSTV");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string work = std::filesystem::path(BaseFolder()).parent_path().string() + "/work";
  int target = data[0] & 7;
  if (target > 5) target = 4;
  Prepare(work, target, data + 1, size - 1);

  DataFileContents contents;
  std::vector<int32_t> counts;
  std::string error;
  if (ReadDataFile(work + "/CATALOG.DAF", contents, error))
    ReadIndexKeyCounts(work + "/CATALOG.IXF", contents.header.index_count, counts, error);

  CatalogPrompts prompts;
  prompts.yes_no = [answer = (data[0] & 8) != 0](std::string_view) { return answer; };
  prompts.rebuild_fileblock = RebuildClosedFileblock;
  Catalog catalog;
  catalog.SetPrompts(prompts);
  config::Configuration config = ConfigFor(work);
  if (OpenCatalog(catalog, config, OptionsFor(work))) {
    for (CatalogFileblock* fileblock : catalog.InOpenOrder()) Walk(*fileblock);
    Change(catalog);
    CloseCatalog(catalog);
  }
  return 0;
}
