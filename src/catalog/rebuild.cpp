/*
 * Drives the engine's RebuildFiles for a catalog fileblock. The rebuild hooks decode each stored
 * record once and pass the result to the fileblock's BuildKey and ShowRebuildProgress. An open
 * fileblock has its record length and index definitions read from the engine before it is closed.
 * It is then rebuilt and reopened. A closed fileblock is rebuilt from its kind's definitions and
 * the fixed record length. RebuildCatalog runs the open rebuild over volumes, archives and files
 * in that order and reloads the volume list at the end.
 */
#include "catalog/rebuild.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/engine/rebuild_files.h"
#include "catalog/statistics_record.h"

namespace vorn::catalog {

namespace {

using engine::RecordBytes;

// Decodes a stored record once for the key and progress calls that follow
// each other for the same record.
class RecordDecoder {
 public:
  const CatalogRecord& Decode(RecordBytes bytes) {
    // The engine calls buildKey once per index and then progress for the same bytes. Comparing the
    // byte image decodes a record only when it changes.
    if (!held_ || !std::equal(bytes.begin(), bytes.end(), image_.begin(), image_.end())) {
      image_.assign(bytes.begin(), bytes.end());
      DecodeRecord(bytes, record_);
      held_ = true;
    }
    return record_;
  }

 private:
  bool held_ = false;
  std::vector<uint8_t> image_;
  CatalogRecord record_;
};

engine::RebuildHooks HooksFor(CatalogFileblock& fileblock) {
  // Both lambdas hold this one decoder, so the cache is shared between them. Shared ownership
  // keeps it alive after HooksFor returns.
  auto decoder = std::make_shared<RecordDecoder>();
  engine::RebuildHooks hooks;
  hooks.buildKey = [&fileblock, decoder](RecordBytes bytes, int index) {
    return fileblock.BuildKey(decoder->Decode(bytes), index);
  };
  hooks.progress = [&fileblock, decoder](int index, int32_t read, int32_t written, RecordBytes bytes) {
    return fileblock.ShowRebuildProgress(index, read, written, decoder->Decode(bytes));
  };
  hooks.addEmptyKeys = fileblock.add_empty_keys();
  return hooks;
}

bool Rebuild(CatalogFileblock& fileblock, int32_t record_length,
             const std::vector<engine::IndexDefinition>& definitions) {
  // The result is read from IsamOK afterwards, so a failure leaves its reason in IsamError.
  engine::RebuildFiles(fileblock.name(), record_length, definitions, HooksFor(fileblock));
  return engine::IsamOK;
}

// Notes the open fileblock's settings, closes it, rebuilds it and opens it
// again. A failed rebuild leaves it closed with IsamError set.
bool RebuildOpenFileblock(CatalogFileblock& fileblock) {
  engine::Fileblock* open = fileblock.engine_fileblock();
  if (open == nullptr) {
    engine::SetIsamError(engine::kIsamInvalidFileblock);
    return false;
  }
  // The record length and index definitions are read while the handle is still open. After Done
  // they can no longer be asked for.
  const int32_t record_length = engine::RecordLength(open);
  std::vector<engine::IndexDefinition> definitions;
  const int count = engine::NumberOfIndexes(open);
  // Indexes are numbered from 1, and the loop stops at the first engine error.
  for (int i = 1; i <= count && engine::IsamOK; ++i)
    definitions.push_back(engine::IndexDefinitionOf(open, i));
  if (!engine::IsamOK) return false;
  fileblock.Done();
  if (!engine::IsamOK) return false;
  // The definitions it fills are not used here; those read from the open file are passed on
  // instead.
  fileblock.DefineIndexes();  // the kind's file extensions
  if (!Rebuild(fileblock, record_length, definitions)) return false;
  return fileblock.Reopen();
}

}  // namespace

bool RebuildClosedFileblock(CatalogFileblock& fileblock) {
  if (fileblock.IsOpen()) {
    engine::SetIsamError(engine::kIsamInvalidFileblock);
    return false;
  }
  fileblock.DefineIndexes();
  // Uses the kind's own definitions and kFixedPartLength, not whatever the files on disk hold.
  return Rebuild(fileblock, kFixedPartLength, fileblock.index_definitions());
}

bool RebuildFileblock(CatalogFileblock& fileblock) {
  const CatalogPrompts& prompts = fileblock.prompts();
  prompts.bottom_message("Rebuilding, Please wait... ");
  // Counters start at zero so that the rebuild's recount does not add to the old totals.
  ZeroCounters(fileblock.statistics());
  if (RebuildOpenFileblock(fileblock)) return true;
  prompts.message_box("Unable to rebuild data and index; status = " +
                      std::to_string(engine::IsamError));
  return false;
}

bool RebuildCatalog(Catalog& catalog) {
  struct Step {
    CatalogFileblock* fileblock;
    const char* text;
  };
  const Step steps[] = {{&catalog.volumes, "rebuilding volumes..."},
                        {&catalog.archives, "rebuilding archives..."},
                        {&catalog.files, "rebuilding files..."}};
  const CatalogPrompts& prompts = catalog.prompts();
  for (const Step& step : steps) {
    prompts.progress(step.text);
    // Called before each fileblock so the engine's file extensions belong to that kind.
    step.fileblock->DefineIndexes();
    // On a failure the later fileblocks are not touched and the progress line is not cleared.
    if (!RebuildFileblock(*step.fileblock)) return false;
  }
  prompts.progress("");
  prompts.bottom_message("");
  // The volume index was built anew: the list follows it.
  catalog.volume_list.Load(catalog.volumes);
  // Clears any error left over from the steps that succeeded.
  engine::SetIsamError(0);
  return true;
}

}  // namespace vorn::catalog
