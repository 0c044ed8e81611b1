// A catalog fileblock: the object through which one of the catalog's three
// keyed files (volumes, archives, files) is opened, read, changed and closed.
// The base class holds what the three kinds share; each kind overrides the
// operations that differ (keys, finding a volume, kind letter, key to name,
// same entry).
//
// Every operation leaves engine::IsamOK / engine::IsamError set. Record
// changes keep every index in step with the records and undo themselves on
// failure (codes 8100-8108 in retry_rule.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_prompts.h"
#include "catalog/catalog_record.h"
#include "catalog/engine/isam.h"
#include "catalog/statistics_record.h"
#include "config/view_selector.h"

namespace vorn::engine {
class KeyBatch;
}

namespace vorn::catalog {

class CatalogFileblock {
 public:
  explicit CatalogFileblock(RecordKind kind);
  virtual ~CatalogFileblock();
  CatalogFileblock(const CatalogFileblock&) = delete;
  CatalogFileblock& operator=(const CatalogFileblock&) = delete;

  // --- What differs by kind ----------------------------------------------
  // The key of a record in one index.
  virtual std::string BuildKey(const CatalogRecord& record, int index) const = 0;
  // Sets the engine's extensions for the kind, fills the index definitions
  // and returns their number.
  virtual int DefineIndexes() = 0;
  // Volume kind: finds a volume by its index-1 key and reads it; true when
  // found. The other kinds find nothing.
  virtual bool FindExisting(std::string_view key, CatalogRecord& record);
  // 'v', 'a' or 'f'.
  virtual char KindLetter() const = 0;
  // A key of the name or update index back to a file name (archive and file
  // kinds; empty for volumes).
  virtual std::string KeyToName(std::string_view key) const;
  // Two records describe the same entry (archive and file kinds).
  virtual bool SameEntry(const CatalogRecord& a, const CatalogRecord& b) const;

  // --- Shared by the kinds -------------------------------------------------
  // Closes the fileblock (retry rule).
  void Done();
  // Rebuild progress: while index 1 is built the record joins the totals.
  bool ShowRebuildProgress(int index, int32_t records_read, int32_t records_written,
                           const CatalogRecord& record);
  // A stored record whose first four bytes are not 0 is deleted.
  static bool IsDeleted(const CatalogRecord& record) { return record.active_marker != 0; }
  // Rebuilds the files of this (closed) fileblock through the installed
  // rebuild hook.
  bool RebuildFiles();
  // The statistics counters.
  void AddToTotals(const CatalogRecord& record);
  void SubtractFromTotals(const CatalogRecord& record);

  // --- Opening and closing ----------------------------------------------
  // Opens the fileblock of the catalog name, creating its files when the
  // data file is missing and offering a rebuild when it is defective.
  bool Open(std::string_view catalog_name);
  bool IsOpen() const { return fileblock_ != nullptr; }
  // True when the last Open had to rebuild the files first.
  bool rebuilt_at_open() const { return rebuilt_at_open_; }
  // Reopens after a rebuild with the same name (retry rule).
  bool Reopen();
  // Reads record 2 into the statistics and selector blocks.
  bool ReadStatistics();
  // Adds the statistics record to a new data file (record 2).
  bool AddStatistics();
  // Writes the statistics block back as record 2.
  bool WriteStatistics();
  // The reset of the view-selector block done after opening.
  void ResetSelector();

  // --- Record operations --------------------------------------------------
  // Each leaves the record's keys in every index in step with it.
  bool AddRecord(const CatalogRecord& record, int32_t& ref);
  bool ModifyRecord(int32_t ref, const CatalogRecord& old_record, const CatalogRecord& new_record);
  bool DeleteRecord(int32_t ref, const CatalogRecord& record);
  bool ReadRecord(int32_t ref, CatalogRecord& record);
  bool FlushCatalogFileblock();
  // Changes the sequence letters (at most 8) and rebuilds the user index.
  bool ChangeSequence(std::string_view letters);

  // --- Key walking (retry rule on each) -------------------------------------
  bool ClearKey(int index);
  bool NextKey(int index, int32_t& ref, std::string& key);
  bool PrevKey(int index, int32_t& ref, std::string& key);
  bool FindKey(int index, std::string_view key, int32_t& ref);
  bool SearchKey(int index, std::string& key, int32_t& ref);
  int32_t UsedKeys(int index);
  bool ClearIndex(int index);
  bool AddKey(int index, int32_t ref, std::string_view key);
  bool DeleteKey(int index, int32_t ref, std::string_view key);

  // --- Records without their keys ---------------------------------------------
  // For loads that enter the keys themselves in bulk (a cataloging run): the
  // record alone is stored or erased; the caller keeps the indexes in step.
  int32_t InsertRec(const CatalogRecord& record);
  bool EraseRec(int32_t ref);
  // One engine call under the retry rule (one retry of a transient error).
  bool RetryAfterError(const std::function<void()>& call);

  // --- State ----------------------------------------------------------------
  RecordKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  engine::Fileblock* engine_fileblock() const { return fileblock_; }
  int index_count() const { return static_cast<int>(definitions_.size()); }
  const std::vector<engine::IndexDefinition>& index_definitions() const { return definitions_; }
  bool add_empty_keys() const { return add_empty_keys_; }
  void set_add_empty_keys(bool on) { add_empty_keys_ = on; }
  StatisticsRecord& statistics() { return statistics_; }
  const StatisticsRecord& statistics() const { return statistics_; }
  config::ViewSelector& selector() { return selector_; }
  const config::ViewSelector& selector() const { return selector_; }
  const std::string& sequence_letters() const { return selector_.sequence; }
  // False when record 2 of the data file is not a statistics record; the
  // statistics block then stays in memory and record 2 is never written.
  bool statistics_stored() const { return statistics_stored_; }

  // Where the totals of a record go (the catalog links its three blocks;
  // a lone fileblock counts only into its own).
  void set_totals(CatalogTotals totals) { totals_ = totals; }
  void set_prompts(const CatalogPrompts* prompts) { prompts_ = prompts; }
  const CatalogPrompts& prompts() const;

 protected:
  std::vector<engine::IndexDefinition> definitions_;

 private:
  int32_t GetRecLength(int32_t ref);
  bool ReadRec(int32_t ref, CatalogRecord& record);
  bool WriteRec(int32_t ref, const CatalogRecord& record);
  bool OpenEngineFileblock();
  bool CreateEngineFileblock();
  bool AnswerOpenFailure(bool& rebuilt);
  bool ReadStored(int32_t ref, CatalogRecord& stored);
  bool ChangeKeys(int32_t ref, const CatalogRecord& from, const CatalogRecord& to, int upto);
  bool RestoreKeys(int32_t ref, const CatalogRecord& from, const CatalogRecord& to, int upto);
  bool DeleteKeyTolerant(int index, int32_t ref, std::string_view key);
  bool WantKey(std::string_view key) const { return !key.empty() || add_empty_keys_; }
  bool RebuildUserIndex();
  bool NameIndexRefs(std::vector<int32_t>& refs);
  bool GatherUserKeys(engine::KeyBatch& batch, bool& gathered);
  bool AddUserKeysInNameOrder();

  RecordKind kind_;
  engine::Fileblock* fileblock_ = nullptr;
  std::string name_;
  StatisticsRecord statistics_;
  config::ViewSelector selector_;
  bool statistics_stored_ = false;
  bool rebuilt_at_open_ = false;
  bool add_empty_keys_ = false;
  CatalogTotals totals_;
  const CatalogPrompts* prompts_ = nullptr;
};

}  // namespace vorn::catalog
