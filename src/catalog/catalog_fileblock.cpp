/*
 * Implements the shared part of a catalog fileblock on top of the engine's keyed-file calls, with
 * many engine calls wrapped in RetryAfterError. Record changes follow one pattern: bring the
 * record to its stored form, compare it with what the file holds, change the data record and each
 * index key in turn, and on the first failure undo the steps already done before returning false.
 * Open defines the indexes and opens or creates the files, and offers a rebuild when that fails.
 * ReadStatistics or AddStatistics then decides through statistics_stored_ whether WriteStatistics
 * may later overwrite record 2. ChangeSequence rebuilds index 2 in bulk from a sorted key batch,
 * or key by key when the keys do not fit.
 */
#include "catalog/catalog_fileblock.h"

#include <algorithm>
#include <new>

#include "catalog/engine/key_batch.h"
#include "catalog/keys.h"
#include "catalog/retry_rule.h"

namespace vorn::catalog {

namespace {

using engine::IsamError;
using engine::SetIsamError;

// Record number meaning "none": InsertRec returns it on failure and AddRecord leaves it in `ref`
// unless the add succeeds.
constexpr int32_t kNoRecord = 0;

// The record as it will be stored: strings cut to their capacities, so keys
// are built from what the file holds.
CatalogRecord AsStored(const CatalogRecord& record) { return StoredForm(record); }

// Pads on the left only and never cuts, so RightAligned(42, 6) gives "    42" and a seven-digit
// value stays seven characters wide.
std::string RightAligned(int32_t value, size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Built once on first use and shared by every fileblock that has no prompts installed.
const CatalogPrompts& DefaultPrompts() {
  static const CatalogPrompts prompts = WithDefaults({});
  return prompts;
}

}  // namespace

CatalogFileblock::CatalogFileblock(RecordKind kind) : kind_(kind) {
  // Only the pointer for this fileblock's own kind is set, so a lone fileblock counts into its own
  // statistics and nowhere else until set_totals links it to others.
  CatalogTotals own;
  if (kind == RecordKind::kVolume) own.volume = &statistics_;
  if (kind == RecordKind::kArchive) own.archive = &statistics_;
  if (kind == RecordKind::kFile) own.file = &statistics_;
  totals_ = own;
  selector_ = config::FreshViewSelector();
}

CatalogFileblock::~CatalogFileblock() = default;

const CatalogPrompts& CatalogFileblock::prompts() const {
  return prompts_ != nullptr ? *prompts_ : DefaultPrompts();
}

// --- Shared by the kinds ---------------------------------------------------------

void CatalogFileblock::Done() {
  // Closing a fileblock that is not open is not an error; the engine error is cleared.
  if (fileblock_ == nullptr) {
    SetIsamError(0);
    return;
  }
  RetryAfterError([this] {
    // fileblock_ is checked again inside the call: if it is null by the time the call runs, the
    // closing error is set instead of calling the engine.
    if (fileblock_ != nullptr)
      engine::CloseFileblock(fileblock_);
    else
      SetIsamError(engine::kIsamErrorWhileClosing);
  });
  // Cleared whatever the close returned, so IsOpen is false after every Done.
  fileblock_ = nullptr;
}

bool CatalogFileblock::RetryAfterError(const std::function<void()>& call) {
  return RunWithRetry(call);
}

bool CatalogFileblock::ShowRebuildProgress(int index, int32_t records_read,
                                           int32_t records_written, const CatalogRecord& record) {
  // Index 1 is taken as the pass that visits every record, so each record joins the totals exactly
  // once during a rebuild.
  if (index == 1) AddToTotals(record);
  // Only the last digit of the index is shown. For index 3 with 42 read and 40 written the text is
  // 67 characters long; only counts wider than six digits can push it past 80.
  std::string text = "Working on key --> " + std::to_string(index % 10) + "   records read --> " +
                     RightAligned(records_read, 6) + "   written --> " +
                     RightAligned(records_written, 6);
  if (text.size() > 80) text.resize(80);
  prompts().bottom_message(text);
  return true;
}

int32_t CatalogFileblock::GetRecLength(int32_t ref) {
  size_t length = 0;
  RetryAfterError([&] { length = engine::GetVariableRecLength(fileblock_, ref); });
  // A failed call yields length 0, not whatever the engine left in `length`.
  return engine::IsamOK ? static_cast<int32_t>(length) : 0;
}

bool CatalogFileblock::ReadRec(int32_t ref, CatalogRecord& record) {
  // Zero-filled so that bytes past a short record decode as zeros; the length is also clamped to
  // the image size before decoding.
  RecordImage image{};
  size_t length = 0;
  if (!RetryAfterError([&] { length = engine::GetVariableRec(fileblock_, ref, image.data(), image.size()); }))
    return false;
  DecodeRecord(std::span<const uint8_t>(image).first(std::min(length, image.size())), record);
  return true;
}

bool CatalogFileblock::WriteRec(int32_t ref, const CatalogRecord& record) {
  RecordImage image;
  int length = EncodeRecord(record, image);
  engine::PutVariableRec(fileblock_, ref, image.data(), static_cast<size_t>(length));
  return engine::IsamOK;
}

int32_t CatalogFileblock::InsertRec(const CatalogRecord& record) {
  RecordImage image;
  int length = EncodeRecord(record, image);
  int32_t ref = engine::AddVariableRec(fileblock_, image.data(), static_cast<size_t>(length));
  // On failure the caller gets kNoRecord rather than the engine's return value.
  return engine::IsamOK ? ref : kNoRecord;
}

bool CatalogFileblock::EraseRec(int32_t ref) {
  engine::DeleteVariableRec(fileblock_, ref);
  return engine::IsamOK;
}

bool CatalogFileblock::RebuildFiles() {
  DefineIndexes();
  // The indexes are defined before the hook runs, and success needs both the hook's answer and a
  // clear engine status.
  return prompts().rebuild_fileblock(*this) && engine::IsamOK;
}

bool CatalogFileblock::FindExisting(std::string_view, CatalogRecord&) { return false; }

void CatalogFileblock::AddToTotals(const CatalogRecord& record) {
  ApplyToTotals(kind_, record, +1, totals_);
}

void CatalogFileblock::SubtractFromTotals(const CatalogRecord& record) {
  ApplyToTotals(kind_, record, -1, totals_);
}

std::string CatalogFileblock::KeyToName(std::string_view) const { return ""; }

bool CatalogFileblock::SameEntry(const CatalogRecord&, const CatalogRecord&) const { return false; }

// --- Opening and closing -------------------------------------------------------

bool CatalogFileblock::Open(std::string_view catalog_name) {
  // Reopening closes the previous fileblock first, and all per-file state is reset before the new
  // name is used.
  if (IsOpen()) Done();
  SetIsamError(0);
  statistics_ = StatisticsRecord{};
  statistics_stored_ = false;
  DefineIndexes();
  name_ = std::string(catalog_name);
  // Only a missing file leads to creating one; any other open error goes straight to
  // AnswerOpenFailure.
  if (!OpenEngineFileblock() && IsamError == engine::kIsamFileNotFound) {
    if (CreateEngineFileblock()) OpenEngineFileblock();
  }
  rebuilt_at_open_ = false;
  // When AnswerOpenFailure succeeds after a rebuild, rebuilt_at_open_ has been set to true through
  // the reference.
  if (!engine::IsamOK && !AnswerOpenFailure(rebuilt_at_open_)) return false;
  add_empty_keys_ = false;
  selector_.sequence = config::kFreshSequence;
  return true;
}

bool CatalogFileblock::OpenEngineFileblock() {
  DefineIndexes();
  return RetryAfterError([this] { fileblock_ = engine::OpenFileblock(name_); });
}

bool CatalogFileblock::CreateEngineFileblock() {
  engine::CreateFileblock(name_, kFixedPartLength, definitions_);
  return engine::IsamOK;
}

// The questions of a failed open. Returns true when a rebuild made the
// fileblock open after all.
bool CatalogFileblock::AnswerOpenFailure(bool& rebuilt) {
  // Saved because the prompts may change the engine error; it is restored when the user declines
  // the rebuild.
  int error = IsamError;
  bool rebuild = false;
  if (error == engine::kIsamFileblockDefective) {
    rebuild = prompts().yes_no("Index file defective. Rebuild it?");
  } else if (error == engine::kIsamOtherPageLayout) {
    prompts().message_box(" Files created by a different version. Export and reload");
  } else {
    rebuild = prompts().yes_no("Error " + std::to_string(error) + ". Attempt rebuild?");
  }
  if (!rebuild) {
    SetIsamError(error);
    return false;
  }
  // Empty keys are entered during the rebuild, and every index then holds a key for every record.
  // The flag is cleared again whether or not the rebuild succeeds.
  add_empty_keys_ = true;
  statistics_ = StatisticsRecord{};
  rebuilt = RebuildFiles();
  add_empty_keys_ = false;
  if (!rebuilt) return false;
  return OpenEngineFileblock();
}

bool CatalogFileblock::Reopen() { return OpenEngineFileblock(); }

bool CatalogFileblock::ReadStatistics() {
  statistics_stored_ = false;
  std::array<uint8_t, kStatisticsLength> image{};
  // The length is checked first, so a record of any other size is never read into the fixed-size
  // image.
  size_t length = engine::GetVariableRecLength(fileblock_, kStatisticsRecordNumber);
  if (engine::IsamOK && length == kStatisticsLength)
    engine::GetVariableRec(fileblock_, kStatisticsRecordNumber, image.data(), image.size());
  // Record 2 must be what it is in every catalog data file: a 112-byte
  // active record with in-use flag 0. Anything else is never overwritten.
  bool is_statistics = engine::IsamOK && length == kStatisticsLength &&
                       std::all_of(image.begin(), image.begin() + 5, [](uint8_t b) { return b == 0; });
  if (!is_statistics) {
    SetIsamError(0);
    // A data file with no records yet gets a fresh statistics record; a file whose record 2 is
    // something else is left as it is.
    if (engine::HighestRecordNumber(fileblock_) == 0) return AddStatistics();
    return false;
  }
  statistics_ = DecodeStatistics(image);
  config::ViewSelectorImage selector = config::Encode(selector_);
  // Only the head part of the selector comes from the file; the rest keeps its in-memory values.
  std::copy(statistics_.selector_head.begin(), statistics_.selector_head.end(), selector.begin());
  selector_ = config::DecodeViewSelector(selector);
  statistics_stored_ = true;
  return true;
}

bool CatalogFileblock::AddStatistics() {
  statistics_.version = kCatalogVersion;
  config::ViewSelectorImage selector = config::Encode(selector_);
  std::copy_n(selector.begin(), kSelectorHeadLength, statistics_.selector_head.begin());
  StatisticsImage image = EncodeStatistics(statistics_);
  int32_t ref = engine::AddVariableRec(fileblock_, image.data(), image.size());
  if (!engine::IsamOK) return false;
  // The engine chooses the record number. If it is not kStatisticsRecordNumber the add still
  // counts as success, but WriteStatistics will never write that record.
  statistics_stored_ = ref == kStatisticsRecordNumber;
  return true;
}

bool CatalogFileblock::WriteStatistics() {
  SetIsamError(0);
  // Nothing to write is reported as success, with the error cleared.
  if (fileblock_ == nullptr || !statistics_stored_) return true;
  config::ViewSelectorImage selector = config::Encode(selector_);
  std::copy_n(selector.begin(), kSelectorHeadLength, statistics_.selector_head.begin());
  StatisticsImage image = EncodeStatistics(statistics_);
  engine::PutVariableRec(fileblock_, kStatisticsRecordNumber, image.data(), image.size());
  return engine::IsamOK;
}

void CatalogFileblock::ResetSelector() { config::ResetViewSelector(selector_); }

// --- Record operations -----------------------------------------------------------

bool CatalogFileblock::AddRecord(const CatalogRecord& given, int32_t& ref) {
  ref = kNoRecord;
  engine::TerminationGuard guard;
  CatalogRecord record = AsStored(given);
  // The data record is stored before any key, so the keys can carry its record number; a failure
  // here needs no undo.
  int32_t added = InsertRec(record);
  if (!engine::IsamOK) return false;
  for (int i = 1; i <= index_count(); ++i) {
    std::string key = BuildKey(record, i);
    // Skipped empty keys and keys added successfully both move on to the next index.
    if (!WantKey(key) || AddKey(i, added, key)) continue;
    int error = IsamError;
    bool undone = true;
    // Only indexes below the failing one hold keys, and empty ones are skipped as they were when
    // added. Undo keeps going after a failed step and only records that it failed.
    for (int j = 1; j < i; ++j) {
      std::string entered = BuildKey(record, j);
      if (WantKey(entered)) undone = DeleteKeyTolerant(j, added, entered) && undone;
    }
    undone = EraseRec(added) && undone;
    // The caller sees the original engine error when the undo fully worked, and kIndexUpdateUndone
    // when some undo step failed.
    SetIsamError(undone ? error : kIndexUpdateUndone);
    return false;
  }
  ref = added;
  SetIsamError(0);
  return true;
}

bool CatalogFileblock::ReadStored(int32_t ref, CatalogRecord& stored) {
  int32_t length = GetRecLength(ref);
  if (!engine::IsamOK) return false;
  // Checked before reading so a record longer than the in-memory image is reported and not read.
  if (length > kMaxRecordLength) {
    SetIsamError(kNoMemoryForRecord);
    return false;
  }
  return ReadRec(ref, stored);
}

bool CatalogFileblock::ModifyRecord(int32_t ref, const CatalogRecord& old_given,
                                    const CatalogRecord& new_given) {
  CatalogRecord old_record = AsStored(old_given);
  CatalogRecord new_record = AsStored(new_given);
  SetIsamError(0);
  // An unchanged record needs no file access at all and is reported as success.
  if (EqualRec(old_record, new_record)) return true;
  engine::TerminationGuard guard;
  CatalogRecord stored;
  if (!ReadStored(ref, stored)) return false;
  if (IsDeleted(stored)) {
    SetIsamError(kRecordDeleted);
    return false;
  }
  // The stored bytes must still match the caller's old version. Otherwise another change came in
  // between and nothing is touched.
  if (!EqualRec(stored, old_record)) {
    SetIsamError(kRecordChanged);
    return false;
  }
  if (!ChangeKeys(ref, old_record, new_record, index_count())) return false;
  if (!WriteRec(ref, new_record)) {
    // Keys were moved before the write, so a failed write moves them back.
    RestoreKeys(ref, old_record, new_record, index_count());
    SetIsamError(kIndexUpdateUndone);
    return false;
  }
  SetIsamError(0);
  return true;
}

// Moves the keys that differ between two versions of a record for indexes
// 1..upto. On a failure the keys moved so far go back and the error is 8103.
bool CatalogFileblock::ChangeKeys(int32_t ref, const CatalogRecord& from, const CatalogRecord& to,
                                  int upto) {
  for (int i = 1; i <= upto; ++i) {
    std::string old_key = BuildKey(from, i);
    std::string new_key = BuildKey(to, i);
    if (old_key == new_key) continue;
    // A missing old key does not stop the move; the new key is added only when wanted.
    bool moved = DeleteKeyTolerant(i, ref, old_key);
    if (moved && WantKey(new_key)) {
      moved = AddKey(i, ref, new_key);
      // When the new key cannot be added, the old one is put back first so index i is not left
      // without a key.
      if (!moved && WantKey(old_key)) AddKey(i, ref, old_key);
    }
    if (!moved) {
      // Index i itself was handled just above, so only indexes 1..i-1 are restored here.
      RestoreKeys(ref, from, to, i - 1);
      SetIsamError(kIndexUpdateUndone);
      return false;
    }
  }
  return true;
}

bool CatalogFileblock::RestoreKeys(int32_t ref, const CatalogRecord& from, const CatalogRecord& to,
                                   int upto) {
  bool restored = true;
  for (int i = 1; i <= upto; ++i) {
    std::string old_key = BuildKey(from, i);
    std::string new_key = BuildKey(to, i);
    if (old_key == new_key) continue;
    restored = DeleteKeyTolerant(i, ref, new_key) && restored;
    // A duplicate-key answer means the old key is already present, which counts as restored.
    if (WantKey(old_key) && !AddKey(i, ref, old_key) && IsamError != engine::kIsamDuplicateKey)
      restored = false;
  }
  return restored;
}

bool CatalogFileblock::DeleteRecord(int32_t ref, const CatalogRecord& given) {
  engine::TerminationGuard guard;
  CatalogRecord record = AsStored(given);
  CatalogRecord stored;
  if (!ReadStored(ref, stored)) return false;
  SetIsamError(0);
  // Deleting a record that is already deleted is a success, so a repeated delete is harmless.
  if (IsDeleted(stored)) return true;
  if (!EqualRec(stored, record)) {
    SetIsamError(kRecordChanged);
    return false;
  }
  // Empty keys are removed too: after a rebuild that entered them they
  // would otherwise point at a record that no longer exists.
  std::vector<int> removed;
  bool ok = true;
  for (int i = 1; i <= index_count() && ok; ++i) {
    std::string key = BuildKey(stored, i);
    // A key not found in one index does not stop the delete. `removed` lists only the indexes
    // where a key really went away, so the rollback re-adds exactly those.
    ok = DeleteKey(i, ref, key) || IsamError == engine::kIsamDeleteKeyNotFound;
    if (ok && engine::IsamOK) removed.push_back(i);
  }
  if (ok) ok = EraseRec(ref);
  if (ok) {
    SetIsamError(0);
    return true;
  }
  for (int i : removed) AddKey(i, ref, BuildKey(stored, i));
  SetIsamError(kIndexUpdateUndone);
  return false;
}

bool CatalogFileblock::ReadRecord(int32_t ref, CatalogRecord& record) { return ReadRec(ref, record); }

bool CatalogFileblock::FlushCatalogFileblock() {
  return RetryAfterError([this] { engine::FlushFileblock(fileblock_); });
}

bool CatalogFileblock::ChangeSequence(std::string_view letters) {
  // Letters beyond kSequenceCapacity are dropped before the comparison, so a longer string that
  // starts with the current letters triggers no rebuild.
  std::string wanted(letters.substr(0, std::min(letters.size(), config::kSequenceCapacity)));
  SetIsamError(0);
  if (wanted == selector_.sequence) return true;
  // Set before the rebuild, so a failed rebuild leaves the new letters in memory and the progress
  // message on screen.
  selector_.sequence = wanted;
  prompts().bottom_message("Rebuilding user index, Please wait... ");
  engine::TerminationGuard guard;  // a half-built index must be seen as such
  if (!RebuildUserIndex()) return false;
  prompts().bottom_message("");
  return WriteStatistics();
}

// Index 2 anew from every record reached through index 1. When the keys fit
// in a key batch they are sorted and the index is built from them bottom-up
// (far cheaper than entering them one by one); else they are entered in
// the order of index 1.
bool CatalogFileblock::RebuildUserIndex() {
  // Index 2 is emptied first, so every path below starts from an empty user index.
  if (!ClearIndex(kUserIndex)) return false;
  engine::KeyBatch batch;
  bool gathered = false;
  if (!GatherUserKeys(batch, gathered)) return false;
  // Taken both when the keys did not fit in the batch and when memory ran out while collecting
  // record numbers.
  if (!gathered) return AddUserKeysInNameOrder();
  return RetryAfterError([&] { engine::LoadIndex(fileblock_, kUserIndex, batch); });
}

// The record numbers of index 1, in its order.
bool CatalogFileblock::NameIndexRefs(std::vector<int32_t>& refs) {
  if (!ClearKey(kNameIndex)) return false;
  int32_t ref = 0;
  std::string key;
  while (NextKey(kNameIndex, ref, key)) refs.push_back(ref);
  // Only running off the end of the index counts as a normal finish; any other error stops the
  // walk.
  if (IsamError != engine::kIsamNoNextKey) return false;
  SetIsamError(0);
  return true;
}

// Fills the batch with every record's user key; `gathered` stays false when
// the keys do not fit. The records are read in record-number order, front
// to back through the data file, many at a time.
bool CatalogFileblock::GatherUserKeys(engine::KeyBatch& batch, bool& gathered) {
  std::vector<int32_t> refs;
  int32_t count = UsedKeys(kNameIndex);
  if (!engine::IsamOK) return false;
  try {
    // A negative count reserves nothing. Running out of memory here or while collecting returns
    // true with `gathered` false, which selects the slower fallback.
    refs.reserve(static_cast<size_t>(std::max(count, 0)));
    if (!NameIndexRefs(refs)) return false;
  } catch (const std::bad_alloc&) {
    return true;
  }
  // Sorting by record number lets GetVariableRecs read the data file front to back instead of in
  // name order.
  std::sort(refs.begin(), refs.end());
  const size_t key_length = static_cast<size_t>(definitions_[kUserIndex - 1].keyLength);
  batch.Reserve(refs.size(), refs.size() * key_length);
  CatalogRecord record;
  size_t done = 0;  // records whose keys are in the batch
  bool fits = true;
  auto add_key = [&](int32_t ref, std::span<const uint8_t> bytes) {
    DecodeRecord(bytes.first(std::min<size_t>(bytes.size(), kMaxRecordLength)), record);
    fits = batch.Add(BuildKey(record, kUserIndex), ref);
    // `done` grows only for keys the batch accepted, so it marks where a retried read must resume.
    done += fits;
    return fits;
  };
  // A retry goes on from the record that failed.
  const bool read = RetryAfterError([&] {
    engine::GetVariableRecs(fileblock_, std::span<const int32_t>(refs).subspan(done), add_key);
  });
  // A successful read with a full batch is the only case that allows the bulk load.
  gathered = read && fits;
  return read;
}

bool CatalogFileblock::AddUserKeysInNameOrder() {
  if (!ClearKey(kNameIndex)) return false;
  int32_t ref = 0;
  std::string key;
  CatalogRecord record;
  while (NextKey(kNameIndex, ref, key)) {
    if (!ReadRec(ref, record)) return false;
    if (!AddKey(kUserIndex, ref, BuildKey(record, kUserIndex))) return false;
  }
  // As in NameIndexRefs, only the end of index 1 counts as success; any read or add failure stops
  // at once.
  if (IsamError != engine::kIsamNoNextKey) return false;
  SetIsamError(0);
  return true;
}

// --- Key walking ----------------------------------------------------------------

bool CatalogFileblock::ClearKey(int index) {
  return RetryAfterError([&] { engine::ClearKey(fileblock_, index); });
}

bool CatalogFileblock::NextKey(int index, int32_t& ref, std::string& key) {
  return RetryAfterError([&] { engine::NextKey(fileblock_, index, ref, key); });
}

bool CatalogFileblock::PrevKey(int index, int32_t& ref, std::string& key) {
  return RetryAfterError([&] { engine::PrevKey(fileblock_, index, ref, key); });
}

bool CatalogFileblock::FindKey(int index, std::string_view key, int32_t& ref) {
  return RetryAfterError([&] { engine::FindKey(fileblock_, index, key, ref); });
}

bool CatalogFileblock::SearchKey(int index, std::string& key, int32_t& ref) {
  return RetryAfterError([&] { engine::SearchKey(fileblock_, index, key, ref); });
}

int32_t CatalogFileblock::UsedKeys(int index) {
  int32_t count = 0;
  RetryAfterError([&] { count = engine::UsedKeys(fileblock_, index); });
  return engine::IsamOK ? count : 0;
}

bool CatalogFileblock::ClearIndex(int index) {
  return RetryAfterError([&] { engine::ClearIndex(fileblock_, index); });
}

bool CatalogFileblock::AddKey(int index, int32_t ref, std::string_view key) {
  return RetryAfterError([&] { engine::AddKey(fileblock_, index, ref, key); });
}

bool CatalogFileblock::DeleteKey(int index, int32_t ref, std::string_view key) {
  return RetryAfterError([&] { engine::DeleteKey(fileblock_, index, ref, key); });
}

bool CatalogFileblock::DeleteKeyTolerant(int index, int32_t ref, std::string_view key) {
  // A key that is already gone counts as deleted, and the not-found error is cleared so callers
  // see a clean status.
  if (DeleteKey(index, ref, key) || IsamError == engine::kIsamDeleteKeyNotFound) {
    SetIsamError(0);
    return true;
  }
  return false;
}

}  // namespace vorn::catalog
