// Records that a run adds to a fileblock, with their keys entered later in
// bulk. A walk finds files in directory order, which scatters their keys over
// every index: entered one record at a time, nearly each key needs an index
// page the small page pool no longer holds. Held back and entered index by
// index in key order, the keys of many records meet each page once.
//
// The records are stored at once (so they keep the numbers they would have
// had) and join the totals at once; when the keys go in, the indexes hold
// exactly what adding each record with all its keys would have given them.
// While keys are held back the engine holds the records' sections back too
// and writes them a megabyte at a time. A fatal signal then leaves the
// fileblocks marked in use, so that the next start offers the rebuild
// instead of opening an index that lacks records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "catalog/catalog_fileblock.h"
#include "catalog/engine/isam.h"
#include "catalog/engine/key_batch.h"
#include "cataloging/run_errors.h"

namespace vorn::cataloging {

class DeferredKeys {
 public:
  // Records whose keys are held back before they are entered: a batch
  // that meets an index still empty is loaded bottom-up, one that meets
  // keys already there is entered key by key, several times slower. For
  // the file fileblock's five indexes this many take about 18 MiB.
  static constexpr size_t kBatchRecords = 131072;

  DeferredKeys(catalog::CatalogFileblock& fileblock, RunErrors& errors,
               size_t batch_records = kBatchRecords)
      : fileblock_(fileblock), errors_(errors), batch_records_(batch_records) {}

  // Stores a record (in its stored form: in-use flag set, no field longer
  // than it holds), adds it to the totals and holds its keys back; the record number in `ref`. False when it could not be
  // stored (noted in errors).
  bool Add(const catalog::CatalogRecord& record, int32_t& ref);
  // Enters every key held back. When an index refuses a key, the error is
  // noted and the records still waiting are taken out again (their keys
  // and their totals too), as adding them one by one would have left them.
  bool Finish();

 private:
  bool HoldKeys(const catalog::CatalogRecord& record, int32_t ref, int& held);
  bool AddKeysNow(const catalog::CatalogRecord& record, int32_t ref, int held);
  bool LoadEmptyIndex(int index, engine::KeyBatch& batch);
  bool EnterSorted(int index, engine::KeyBatch& batch);
  // Takes out the waiting records; keys of index `index` were entered up to
  // (not including) the `entered`-th, those of lower indexes all.
  void TakeOut(int index, size_t entered);
  // Forgets the batches and writes the records the engine held back; false
  // (noted in errors) when they could not be written.
  bool Clear();

  catalog::CatalogFileblock& fileblock_;
  RunErrors& errors_;
  size_t batch_records_;
  std::vector<std::unique_ptr<engine::KeyBatch>> batches_;  // index 1 first
  std::vector<int32_t> refs_;
  std::optional<engine::TerminationGuard> guard_;
};

}  // namespace vorn::cataloging
