#include "cataloging/deferred_keys.h"

#include <string>
#include <string_view>

namespace vorn::cataloging {

using catalog::CatalogRecord;

namespace {

bool WantKey(const catalog::CatalogFileblock& fileblock, std::string_view key) {
  return !key.empty() || fileblock.add_empty_keys();
}

}  // namespace

bool DeferredKeys::Add(const CatalogRecord& record, int32_t& ref) {
  if (refs_.size() >= batch_records_) Finish();
  if (!guard_) {
    guard_.emplace();
    engine::HoldAppends(fileblock_.engine_fileblock(), true);
  }
  ref = fileblock_.InsertRec(record);
  if (!engine::IsamOK) {
    errors_.Note(engine::IsamError);
    if (refs_.empty()) Clear();
    return false;
  }
  int held = 0;
  if (HoldKeys(record, ref, held)) {
    refs_.push_back(ref);
    fileblock_.AddToTotals(record);
    return true;
  }
  // No room for more keys: those held go in now (with what this record got
  // into the batches), then the rest of this record's keys one by one.
  if (!Finish()) {
    fileblock_.EraseRec(ref);
    return false;
  }
  if (!AddKeysNow(record, ref, held)) return false;
  fileblock_.AddToTotals(record);
  return true;
}

// False when a batch had no room; the keys of the `held` lowest indexes are
// held then.
bool DeferredKeys::HoldKeys(const CatalogRecord& record, int32_t ref, int& held) {
  const int count = fileblock_.index_count();
  if (batches_.empty()) {
    for (int i = 1; i <= count; ++i) {
      auto batch = std::make_unique<engine::KeyBatch>();
      const auto& definition = fileblock_.index_definitions()[static_cast<size_t>(i - 1)];
      batch->Reserve(batch_records_, batch_records_ * static_cast<size_t>(definition.keyLength));
      batches_.push_back(std::move(batch));
    }
  }
  held = 0;
  for (int i = 1; i <= count; ++i) {
    std::string key = fileblock_.BuildKey(record, i);
    if (WantKey(fileblock_, key) && !batches_[static_cast<size_t>(i - 1)]->Add(key, ref))
      return false;
    held = i;
  }
  return true;
}

// The keys of the indexes above those held, entered at once; on a failure
// the record is taken out again.
bool DeferredKeys::AddKeysNow(const CatalogRecord& record, int32_t ref, int held) {
  const int count = fileblock_.index_count();
  for (int i = held + 1; i <= count; ++i) {
    std::string key = fileblock_.BuildKey(record, i);
    if (!WantKey(fileblock_, key) || fileblock_.AddKey(i, ref, key)) continue;
    errors_.Note(engine::IsamError);
    for (int j = 1; j < i; ++j) {
      std::string entered = fileblock_.BuildKey(record, j);
      if (WantKey(fileblock_, entered)) fileblock_.DeleteKey(j, ref, entered);
    }
    fileblock_.EraseRec(ref);
    return false;
  }
  return true;
}

bool DeferredKeys::Finish() {
  for (size_t b = 0; b < batches_.size(); ++b) {
    const int index = static_cast<int>(b) + 1;
    engine::KeyBatch& batch = *batches_[b];
    batch.Sort();
    if (!(fileblock_.UsedKeys(index) == 0 && engine::IsamOK ? LoadEmptyIndex(index, batch)
                                                             : EnterSorted(index, batch)))
      return false;
  }
  return Clear();
}

// An index that holds nothing yet is built from the batch bottom-up, far
// cheaper than entering its keys one by one.
bool DeferredKeys::LoadEmptyIndex(int index, engine::KeyBatch& batch) {
  if (fileblock_.RetryAfterError(
          [&] { engine::LoadIndex(fileblock_.engine_fileblock(), index, batch); }))
    return true;
  errors_.Note(engine::IsamError);
  fileblock_.ClearIndex(index);  // what a failed load left of it
  TakeOut(index, 0);
  Clear();
  return false;
}

bool DeferredKeys::EnterSorted(int index, engine::KeyBatch& batch) {
  engine::KeyReader reader(batch);
  std::string_view key;
  int32_t ref = 0;
  size_t entered = 0;
  while (reader.Next(key, ref)) {
    if (!fileblock_.AddKey(index, ref, key)) {
      errors_.Note(engine::IsamError);
      TakeOut(index, entered);
      Clear();
      return false;
    }
    ++entered;
  }
  return true;
}

void DeferredKeys::TakeOut(int index, size_t entered) {
  for (int i = 1; i <= index; ++i) {
    engine::KeyReader reader(*batches_[static_cast<size_t>(i - 1)]);
    std::string_view key;
    int32_t ref = 0;
    for (size_t n = 0; (i < index || n < entered) && reader.Next(key, ref); ++n)
      fileblock_.DeleteKey(i, ref, key);  // a key that is not there is no harm
  }
  CatalogRecord record;
  for (int32_t ref : refs_) {
    if (!fileblock_.ReadRecord(ref, record)) continue;
    fileblock_.SubtractFromTotals(record);
    fileblock_.EraseRec(ref);
  }
}

bool DeferredKeys::Clear() {
  batches_.clear();
  refs_.clear();
  if (!guard_) return true;
  // The records held back in memory go to the file now.
  engine::HoldAppends(fileblock_.engine_fileblock(), false);
  const bool written = engine::IsamOK;
  if (!written) errors_.Note(engine::IsamError);
  guard_.reset();
  return written;
}

}  // namespace vorn::cataloging
