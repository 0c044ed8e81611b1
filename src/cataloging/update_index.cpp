#include "cataloging/update_index.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "catalog/engine/isam.h"
#include "catalog/engine/key_batch.h"
#include "catalog/keys.h"

namespace vorn::cataloging {

using catalog::CatalogFileblock;
using catalog::CatalogRecord;
using catalog::kUpdateIndex;
using catalog::kVolumeIndex;

namespace {

bool IsNotFound(int code) { return engine::ErrorClass(code) == engine::kErrorClassNotFound; }

// The record numbers under the volume key of `name`, in index order.
bool VolumeRecordNumbers(CatalogFileblock& fileblock, std::string_view name,
                         std::vector<int32_t>& refs) {
  CatalogRecord probe;
  probe.in_use = 1;
  probe.volume_name = std::string(name);
  const std::string wanted = fileblock.BuildKey(probe, kVolumeIndex);
  int32_t ref = 0;
  if (!fileblock.FindKey(kVolumeIndex, wanted, ref)) return IsNotFound(engine::IsamError);
  std::string key = wanted;
  do {
    refs.push_back(ref);
  } while (fileblock.NextKey(kVolumeIndex, ref, key) && key == wanted);
  return engine::IsamOK || IsNotFound(engine::IsamError);
}

// `text` is the caller's, reused from key to key.
void ShowKey(RunScreen& screen, std::string_view key, std::string& text) {
  text.assign("Working on update key --> ");
  text += key;
  screen.BottomMessage(text);
}

void ShowFailure(RunScreen& screen, RunErrors& errors) {
  errors.Note(engine::IsamError);
  screen.BottomMessage("Isam Error " + std::to_string(engine::IsamError));
}

// The update keys of the records, read front to back through the data file;
// `complete` stays false when they do not all fit in the batch.
bool GatherKeys(CatalogFileblock& fileblock, std::vector<int32_t>& refs, RunScreen& screen,
                engine::KeyBatch& batch, bool& complete) {
  std::sort(refs.begin(), refs.end());
  batch.Reserve(refs.size(), refs.size() * 24);
  CatalogRecord record;
  std::string shown;
  size_t done = 0;
  bool fits = true;
  auto add_key = [&](int32_t ref, std::span<const uint8_t> bytes) {
    catalog::DecodeRecord(bytes.first(std::min<size_t>(bytes.size(), catalog::kMaxRecordLength)),
                          record);
    std::string key = fileblock.BuildKey(record, kUpdateIndex);
    fits = batch.Add(key, ref);
    if (fits) ShowKey(screen, key, shown);
    done += fits;
    return fits;
  };
  // A retry goes on from the record that failed.
  bool read = fileblock.RetryAfterError([&] {
    engine::GetVariableRecs(fileblock.engine_fileblock(),
                            std::span<const int32_t>(refs).subspan(done), add_key);
  });
  complete = read && fits;
  return read;
}

// Enters the keys one by one, for a volume too large for a key batch.
bool AddKeysOneByOne(CatalogFileblock& fileblock, const std::vector<int32_t>& refs,
                     RunScreen& screen) {
  CatalogRecord record;
  std::string shown;
  for (int32_t ref : refs) {
    if (!fileblock.ReadRecord(ref, record)) return false;
    std::string key = fileblock.BuildKey(record, kUpdateIndex);
    if (!fileblock.AddKey(kUpdateIndex, ref, key)) return false;
    ShowKey(screen, key, shown);
  }
  return true;
}

}  // namespace

void EmptyUpdateIndexes(catalog::Catalog& catalog, RunErrors& errors) {
  for (CatalogFileblock* fileblock : {static_cast<CatalogFileblock*>(&catalog.archives),
                                      static_cast<CatalogFileblock*>(&catalog.files)}) {
    if (!fileblock->ClearIndex(kUpdateIndex)) errors.Note(engine::IsamError);
  }
}

// The index is empty here, so the keys can be sorted and laid into it
// bottom-up in one pass, far cheaper than entering them one by one.
void BuildUpdateIndex(CatalogFileblock& fileblock, std::string_view catalogued_name,
                      RunScreen& screen, RunErrors& errors) {
  screen.BottomMessage("Building Update index, Please wait... ");
  std::vector<int32_t> refs;
  if (!fileblock.ClearIndex(kUpdateIndex) ||
      !VolumeRecordNumbers(fileblock, catalogued_name, refs))
    return ShowFailure(screen, errors);
  engine::KeyBatch batch;
  bool complete = false;
  if (!GatherKeys(fileblock, refs, screen, batch, complete)) return ShowFailure(screen, errors);
  bool ok = complete ? fileblock.RetryAfterError([&] {
    engine::LoadIndex(fileblock.engine_fileblock(), kUpdateIndex, batch);
  })
                     : AddKeysOneByOne(fileblock, refs, screen);
  if (!ok) return ShowFailure(screen, errors);
  screen.BottomMessage("");
}

void RemoveInactiveRecords(CatalogFileblock& fileblock, RunScreen& screen, RunErrors& errors) {
  int32_t left = fileblock.UsedKeys(kUpdateIndex);
  if (!engine::IsamOK) return errors.Note(engine::IsamError);
  if (left == 0) return;
  screen.BottomMessage("Removing inactive records, Please wait... ");
  int32_t ref = 0;
  std::string key;
  CatalogRecord record;
  fileblock.ClearKey(kUpdateIndex);
  while (fileblock.NextKey(kUpdateIndex, ref, key)) {
    if (!fileblock.ReadRecord(ref, record) || !fileblock.DeleteRecord(ref, record)) break;
    fileblock.SubtractFromTotals(record);
  }
  if (!engine::IsamOK && engine::IsamError != engine::kIsamNoNextKey) errors.Note(engine::IsamError);
  screen.BottomMessage("");
}

}  // namespace vorn::cataloging
