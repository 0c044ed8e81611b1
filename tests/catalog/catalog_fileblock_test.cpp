// Record operations of the catalog fileblocks: every index kept in step,
// undo on failure, the stale-record checks, the sequence change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "catalog/catalog.h"
#include "catalog/engine/isam.h"
#include "catalog/engine/key_batch.h"
#include "catalog/keys.h"
#include "catalog/retry_rule.h"
#include "catalog_test_support.h"

namespace vorn::catalog {
namespace {

using testing::FileRecord;
using testing::IndexEntries;
using testing::MemberRecord;
using testing::VolumeRecord;

// The fixture adds a check that compares each index, as a multiset of (key, record number) pairs,
// with the keys BuildKey gives; a record whose key is empty for an index is expected to have no
// entry in it.
class Fileblocks : public testing::FolderCatalog {
 protected:
  // Every index of a fileblock holds exactly the keys of the given records.
  void ExpectIndexesHold(CatalogFileblock& fileblock,
                         const std::vector<std::pair<int32_t, CatalogRecord>>& records) {
    // Indexes are numbered from 1 to index_count.
    for (int i = 1; i <= fileblock.index_count(); ++i) {
      std::multiset<std::pair<std::string, int32_t>> expected;
      for (const auto& [ref, record] : records) {
        std::string key = fileblock.BuildKey(record, i);
        if (!key.empty()) expected.emplace(key, ref);
      }
      auto entries = IndexEntries(fileblock, i);
      std::multiset<std::pair<std::string, int32_t>> actual(entries.begin(), entries.end());
      EXPECT_EQ(actual, expected) << "index " << i;
    }
  }
};

// The third record differs from the first in case, volume and directory and has a negative size;
// all three must be keyed, and the name index holds one key per record.
TEST_F(Fileblocks, AddedRecordsHaveAKeyInEveryIndex) {
  std::vector<std::pair<int32_t, CatalogRecord>> added;
  const CatalogRecord records[] = {FileRecord("READ.ME", "DISK1", 1000),
                                   MemberRecord("A.TXT", "DOCS", 9, "DISK1"),
                                   FileRecord("read.me", "disk2", -5, "\\SUB\\")};
  for (const CatalogRecord& record : records) {
    int32_t ref = 0;
    ASSERT_TRUE(catalog.files.AddRecord(record, ref)) << engine::IsamError;
    added.emplace_back(ref, record);
  }
  ExpectIndexesHold(catalog.files, added);
  for (const auto& [ref, record] : added) {
    CatalogRecord back;
    ASSERT_TRUE(catalog.files.ReadRecord(ref, back));
    EXPECT_TRUE(EqualRec(back, record));
  }
  EXPECT_EQ(catalog.files.UsedKeys(kNameIndex), 3);
}

// "Disk1" and "DISK1" count as the same volume, and the refused add must leave the number of used
// records and every index's key count exactly as they were.
TEST_F(Fileblocks, DuplicateVolumeNameIsRefusedAndLeavesNothingBehind) {
  int32_t ref = 0;
  ASSERT_TRUE(catalog.volumes.AddRecord(VolumeRecord("Disk1"), ref));
  int32_t sections = engine::UsedRecs(catalog.volumes.engine_fileblock());
  std::vector<int32_t> keys;
  for (int i = 1; i <= 3; ++i) keys.push_back(catalog.volumes.UsedKeys(i));

  int32_t second = 0;
  EXPECT_FALSE(catalog.volumes.AddRecord(VolumeRecord("DISK1"), second));
  EXPECT_EQ(engine::IsamError, engine::kIsamDuplicateKey);
  // A refused add leaves the out-parameter at 0.
  EXPECT_EQ(second, 0);
  EXPECT_EQ(engine::UsedRecs(catalog.volumes.engine_fileblock()), sections);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(catalog.volumes.UsedKeys(i), keys[i - 1]) << i;
  CatalogRecord found;
  // FindExisting takes the key form, the name in capitals padded with blanks to 13 characters, and
  // the found record keeps its stored spelling "Disk1".
  EXPECT_TRUE(catalog.volumes.FindExisting("DISK1        ", found));
  EXPECT_EQ(found.name, "Disk1");
  EXPECT_FALSE(catalog.volumes.FindExisting("DISK2        ", found));
}

// A file fileblock whose category key is too long for its index for records
// named BAD.*, so that adding fails at index 3 after two keys went in.
class FailingCategoryIndex : public FileFileblock {
 public:
  // rfind with position 0 is a prefix test, so only names starting with "BAD" get the
  // ten-character category key that is too long for that index.
  std::string BuildKey(const CatalogRecord& record, int index) const override {
    if (index == kCategoryIndex && record.name.rfind("BAD", 0) == 0) return "0123456789";
    return FileFileblock::BuildKey(record, index);
  }
};

// Opens the failing fileblock alone in a temporary folder, without a full catalog.
class FailingIndexes : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::StartEngine();
    ASSERT_TRUE(fileblock.Open(folder.File("CATALOG")));
  }
  void TearDown() override { fileblock.Done(); }
  testing::TempFolder folder;
  FailingCategoryIndex fileblock;
};

// The add that fails at index 3 must give back the data record and the keys already entered in
// indexes 1 and 2, leaving only the good record's entries.
TEST_F(FailingIndexes, FailedAddTakesBackItsKeysAndRecord) {
  int32_t good = 0;
  ASSERT_TRUE(fileblock.AddRecord(FileRecord("GOOD.TXT", "V"), good));
  int32_t sections = engine::UsedRecs(fileblock.engine_fileblock());

  int32_t ref = 0;
  EXPECT_FALSE(fileblock.AddRecord(FileRecord("BAD.TXT", "V"), ref));
  EXPECT_EQ(engine::IsamError, engine::kIsamKeyTooLong);
  // The unchanged UsedRecs count shows that the record section taken for BAD.TXT was freed.
  EXPECT_EQ(engine::UsedRecs(fileblock.engine_fileblock()), sections);
  for (int i = 1; i <= 5; ++i) {
    auto entries = IndexEntries(fileblock, i);
    for (const auto& entry : entries) EXPECT_EQ(entry.second, good) << "index " << i;
  }
}

// The new record changes name and volume, so keys in the indexes before 3 are moved before index 3
// fails; kIndexUpdateUndone and the old keys in every index show that those moves were undone.
TEST_F(FailingIndexes, FailedModifyPutsTheOldKeysBack) {
  int32_t ref = 0;
  CatalogRecord old_record = FileRecord("GOOD.TXT", "V");
  old_record.category = "cat";
  // The category is set so that every index, 3 included, holds exactly one key for this record.
  ASSERT_TRUE(fileblock.AddRecord(old_record, ref));
  CatalogRecord new_record = old_record;
  new_record.name = "BAD.TXT";
  new_record.volume_name = "OTHER";

  EXPECT_FALSE(fileblock.ModifyRecord(ref, old_record, new_record));
  EXPECT_EQ(engine::IsamError, kIndexUpdateUndone);
  for (int i = 1; i <= 5; ++i) {
    auto entries = IndexEntries(fileblock, i);
    ASSERT_EQ(entries.size(), 1u) << "index " << i;
    EXPECT_EQ(entries[0].first, fileblock.BuildKey(old_record, i)) << "index " << i;
  }
  CatalogRecord stored;
  ASSERT_TRUE(fileblock.ReadRecord(ref, stored));
  EXPECT_TRUE(EqualRec(stored, old_record));
}

// The name changes, the category goes from empty to "Games" and the notes grow to 300 characters;
// the other record's keys must stay as they were and the long notes must read back whole.
TEST_F(Fileblocks, ModifyMovesOnlyTheChangedKeys) {
  int32_t ref = 0, other = 0;
  CatalogRecord record = FileRecord("OLD.TXT", "DISK1");
  ASSERT_TRUE(catalog.files.AddRecord(record, ref));
  ASSERT_TRUE(catalog.files.AddRecord(FileRecord("KEEP.TXT", "DISK1"), other));
  CatalogRecord changed = record;
  changed.name = "NEW.TXT";
  changed.category = "Games";
  changed.notes = std::string(300, 'n') + kNotesEnd;
  ASSERT_TRUE(catalog.files.ModifyRecord(ref, record, changed)) << engine::IsamError;
  ExpectIndexesHold(catalog.files, {{ref, changed}, {other, FileRecord("KEEP.TXT", "DISK1")}});
  CatalogRecord back;
  ASSERT_TRUE(catalog.files.ReadRecord(ref, back));
  EXPECT_EQ(back.notes, changed.notes);
  EXPECT_EQ(back.name, "NEW.TXT");
}

// ModifyRecord compares the caller's old copy with the stored record: a mismatch gives
// kRecordChanged and leaves the indexes alone, and a deleted record gives kRecordDeleted.
TEST_F(Fileblocks, ModifyRefusesAStaleOrDeletedRecord) {
  int32_t ref = 0;
  CatalogRecord record = FileRecord("A.TXT", "DISK1");
  ASSERT_TRUE(catalog.files.AddRecord(record, ref));
  CatalogRecord stale = record;
  stale.size = 999;  // not what is stored
  CatalogRecord changed = record;
  changed.name = "B.TXT";

  EXPECT_FALSE(catalog.files.ModifyRecord(ref, stale, changed));
  EXPECT_EQ(engine::IsamError, kRecordChanged);
  ExpectIndexesHold(catalog.files, {{ref, record}});

  ASSERT_TRUE(catalog.files.DeleteRecord(ref, record));
  EXPECT_FALSE(catalog.files.ModifyRecord(ref, record, changed));
  EXPECT_EQ(engine::IsamError, kRecordDeleted);
}

// ref + 100 names no added record, so success shows that equal old and new records return before
// anything is read.
TEST_F(Fileblocks, ModifyOfEqualRecordsDoesNothing) {
  int32_t ref = 0;
  CatalogRecord record = FileRecord("A.TXT", "DISK1");
  ASSERT_TRUE(catalog.files.AddRecord(record, ref));
  CatalogRecord stale = record;
  stale.reserved = 5;  // takes no part in equality
  // Equal old and new: not even the stored record is compared.
  EXPECT_TRUE(catalog.files.ModifyRecord(ref + 100, stale, stale));
  EXPECT_TRUE(engine::IsamOK);
}

// A copy with a changed category is stale and is refused with kRecordChanged before anything is
// removed.
TEST_F(Fileblocks, DeleteRemovesRecordAndKeys) {
  int32_t a = 0, b = 0;
  CatalogRecord first = FileRecord("A.TXT", "DISK1");
  CatalogRecord second = MemberRecord("B.TXT", "DOCS", 9, "DISK1");
  ASSERT_TRUE(catalog.files.AddRecord(first, a));
  ASSERT_TRUE(catalog.files.AddRecord(second, b));
  CatalogRecord stale = first;
  stale.category = "x";
  EXPECT_FALSE(catalog.files.DeleteRecord(a, stale));
  EXPECT_EQ(engine::IsamError, kRecordChanged);

  ASSERT_TRUE(catalog.files.DeleteRecord(a, first));
  ExpectIndexesHold(catalog.files, {{b, second}});
  EXPECT_TRUE(catalog.files.DeleteRecord(a, first)) << "already deleted: nothing happens";
}

TEST_F(Fileblocks, DeleteAlsoRemovesEmptyKeyEntries) {
  // After a rebuild that entered empty keys, a record with an empty category
  // has an entry in index 3; deleting the record must not leave it behind,
  // or a later record given the same number could not be keyed.
  int32_t ref = 0;
  // Empty keys are entered only while the flag is on, as after a rebuild; it is turned off at once
  // so that later adds behave normally.
  catalog.files.set_add_empty_keys(true);
  CatalogRecord record = FileRecord("A.TXT", "DISK1");
  ASSERT_TRUE(catalog.files.AddRecord(record, ref));
  catalog.files.set_add_empty_keys(false);
  // The single entry is the empty category key.
  ASSERT_EQ(catalog.files.UsedKeys(kCategoryIndex), 1);
  ASSERT_TRUE(catalog.files.DeleteRecord(ref, record));
  EXPECT_EQ(catalog.files.UsedKeys(kCategoryIndex), 0);
  int32_t again = 0;
  catalog.files.set_add_empty_keys(true);
  EXPECT_TRUE(catalog.files.AddRecord(record, again));
  catalog.files.set_add_empty_keys(false);
}

// Three records differing only in directory are enough to see the new key order.
TEST_F(Fileblocks, ChangeSequenceRebuildsTheUserIndex) {
  std::vector<std::pair<int32_t, CatalogRecord>> added;
  for (const char* dir : {"\\B\\", "\\A\\", "\\C\\"}) {
    int32_t ref = 0;
    CatalogRecord record = FileRecord("X.TXT", "DISK1", 10, dir);
    ASSERT_TRUE(catalog.files.AddRecord(record, ref));
    added.emplace_back(ref, record);
  }
  ASSERT_TRUE(catalog.files.ChangeSequence("DNSTV"));
  EXPECT_EQ(catalog.files.sequence_letters(), "DNSTV");
  // The progress message must come just before the empty line that clears it.
  ASSERT_GE(log.bottom.size(), 2u);
  EXPECT_EQ(log.bottom[log.bottom.size() - 2], "Rebuilding user index, Please wait... ");
  EXPECT_EQ(log.bottom.back(), "");
  ExpectIndexesHold(catalog.files, added);
  auto entries = IndexEntries(catalog.files, kUserIndex);
  ASSERT_EQ(entries.size(), 3u);
  // After the change the user key begins with the directory, so "\A\" sorts first.
  EXPECT_EQ(entries[0].first.substr(0, 3), "\\A\\");

  // The letters reach record 2 with the data.
  ASSERT_TRUE(catalog.files.FlushCatalogFileblock());
  std::vector<uint8_t> data = testing::ReadBytes(folder.File("CATALOG.DAF"));
  // Record 2 starts at 2 × 112 = 224; from offset 62 inside it the letters are stored
  // length-prefixed, the count 5 followed by "DNSTV".
  EXPECT_EQ(std::string(data.begin() + 224 + 62, data.begin() + 224 + 68), "\x05" "DNSTV");
}

TEST_F(Fileblocks, ChangeSequenceBuildsTheSameIndexWhetherTheKeysFitInMemoryOrNot) {
  // Keys sorted in memory, keys that run out of room part of the way, and
  // none at all (entered as index 1 reaches them) must give the same index.
  std::vector<std::pair<int32_t, CatalogRecord>> added;
  for (int n = 0; n < 200; ++n) {
    int32_t ref = 0;
    const std::string number = std::to_string(n);
    std::string directory = "\\D";
    // The last digit of n gives ten directories, names repeat every 37 records and volumes every
    // 3, so many keys are duplicates.
    directory.append(number.substr(number.size() - 1)).append("\\");
    std::string name = "F";
    name.append(std::to_string(n % 37)).append(".TXT");
    std::string volume = "DISK";
    volume.append(std::to_string(n % 3));
    // Sizes run from -500 to 499, negatives included; for n = 1, 7919 % 1000 = 919 gives 419.
    CatalogRecord record = FileRecord(name, volume, (n * 7919) % 1000 - 500, directory);
    ASSERT_TRUE(catalog.files.AddRecord(record, ref));
    added.emplace_back(ref, record);
  }
  const char* letters[] = {"SN", "DNSTV", "VDN"};
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // The three limits give the three cases of the comment above, in order: all keys in memory, room
  // for only part of them, none.
  const size_t limits[] = {engine::kDefaultKeyBatchLimit, 2 * page, 0};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(letters[k]);
    engine::SetKeyBatchLimit(limits[k]);
    bool changed = catalog.files.ChangeSequence(letters[k]);
    // The limit is restored before the ASSERT, so a failure cannot leave the small limit in place
    // for later tests.
    engine::SetKeyBatchLimit(engine::kDefaultKeyBatchLimit);
    ASSERT_TRUE(changed) << engine::IsamError;
    ExpectIndexesHold(catalog.files, added);
  }
}

// Asking for the letters already in use must print nothing and write nothing.
TEST_F(Fileblocks, ChangeSequenceToTheSameLettersTouchesNothing) {
  int32_t ref = 0;
  ASSERT_TRUE(catalog.files.AddRecord(FileRecord("A.TXT", "DISK1"), ref));
  ASSERT_TRUE(catalog.files.FlushCatalogFileblock());
  std::vector<uint8_t> before = testing::ReadBytes(folder.File("CATALOG.DAF"));
  log.bottom.clear();
  ASSERT_TRUE(catalog.files.ChangeSequence("NST"));
  EXPECT_TRUE(log.bottom.empty());
  EXPECT_EQ(testing::ReadBytes(folder.File("CATALOG.DAF")), before);
  // Nothing was changed since the flush, so the file is not marked in use.
  EXPECT_EQ(before[20], 0);
}

// The volume's user key comes out empty and the sequence change still enters it for the record.
TEST_F(Fileblocks, EmptyUserKeysAreEnteredByASequenceChange) {
  int32_t ref = 0;
  ASSERT_TRUE(catalog.volumes.AddRecord(VolumeRecord("DISK1"), ref));
  ASSERT_TRUE(catalog.volumes.ChangeSequence("VE"));  // letters volumes do not know
  auto entries = IndexEntries(catalog.volumes, kUserIndex);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], std::make_pair(std::string(), ref));
}

// The progress line shows the index and the read and written counts; only while index 1 is worked
// on is each record added to the totals, here size_total 700 and one volume found.
TEST_F(Fileblocks, RebuildProgressLineAndTotals) {
  CatalogRecord record = FileRecord("A.TXT", "DISK1", 700);
  EXPECT_TRUE(catalog.files.ShowRebuildProgress(1, 12, 3, record));
  EXPECT_EQ(log.bottom.back(), "Working on key --> 1   records read -->     12   written -->      3");
  EXPECT_EQ(catalog.files.statistics().size_total, 700);
  EXPECT_EQ(catalog.volumes.statistics().found_count, 1);
  EXPECT_TRUE(catalog.files.ShowRebuildProgress(2, 12, 3, record));
  EXPECT_EQ(catalog.files.statistics().size_total, 700) << "only index 1 counts";
}

// Archive keys turn back into file names, and "DOCS     I" gives "DOCS.ZIP", while volumes give an
// empty name. For files a new size is still the same entry but another archive_name is not. The
// volume fileblock says false even for the identical record a.
TEST_F(Fileblocks, KindOperations) {
  EXPECT_EQ(catalog.volumes.KindLetter(), 'v');
  EXPECT_EQ(catalog.archives.KindLetter(), 'a');
  EXPECT_EQ(catalog.files.KindLetter(), 'f');
  EXPECT_EQ(catalog.volumes.index_count(), 3);
  EXPECT_EQ(catalog.archives.index_count(), 5);
  EXPECT_EQ(catalog.archives.KeyToName("DOCS     I"), "DOCS.ZIP");
  EXPECT_EQ(catalog.volumes.KeyToName("DOCS     I"), "");
  CatalogRecord a = FileRecord("A.TXT", "DISK1");
  CatalogRecord b = a;
  b.size = 5;  // the same entry with a new size
  EXPECT_TRUE(catalog.files.SameEntry(a, b));
  b.archive_name = "X";
  EXPECT_FALSE(catalog.files.SameEntry(a, b));
  EXPECT_FALSE(catalog.volumes.SameEntry(a, a));
}

// The list stays sorted and holds no duplicate names; Remove takes out only the name given.
TEST_F(Fileblocks, VolumeListKeepsKeyOrder) {
  VolumeList& list = catalog.volume_list;
  list.Insert("DISK2        ");
  list.Insert("DISK1        ");
  list.Insert("DISK2        ");
  EXPECT_EQ(list.names(), (std::vector<std::string>{"DISK1        ", "DISK2        "}));
  list.Remove("DISK1        ");
  EXPECT_FALSE(list.Contains("DISK1        "));
  EXPECT_TRUE(list.Contains("DISK2        "));
}

// A transient error, path not found or a critical error, gets one more call after a wait of 1 to
// 64 ms; if it happens again the result is kTransientPersisted, and any other error returns at
// once unchanged. SetRetryWait records the waits instead of sleeping and is reset at the end.
TEST(RetryRule, TransientErrorIsRetriedOnce) {
  std::vector<int> waits;
  SetRetryWait([&](int ms) { waits.push_back(ms); });
  struct Case {
    std::vector<int> errors;  // outcome of each call
    bool ok;
    int final_error;
    int calls;
  };
  const Case cases[] = {
      {{0}, true, 0, 1},
      {{engine::kIsamPathNotFound, 0}, true, 0, 2},
      {{engine::kIsamCriticalError, engine::kIsamCriticalError}, false, kTransientPersisted, 2},
      {{engine::kIsamKeyNotFound}, false, engine::kIsamKeyNotFound, 1},
      {{engine::kIsamFileNotFound}, false, engine::kIsamFileNotFound, 1},
      {{engine::kIsamDiskFull}, false, engine::kIsamDiskFull, 1},
  };
  for (const Case& c : cases) {
    waits.clear();
    size_t calls = 0;
    // Each call sets the next error from the list, repeating the last entry once the list runs
    // out.
    bool ok = RunWithRetry([&] { engine::SetIsamError(c.errors[std::min(calls++, c.errors.size() - 1)]); });
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(engine::IsamError, c.final_error);
    EXPECT_EQ(static_cast<int>(calls), c.calls);
    EXPECT_EQ(waits.size(), static_cast<size_t>(c.calls - 1));
    for (int ms : waits) EXPECT_TRUE(ms >= 1 && ms <= 64) << ms;
  }
  SetRetryWait({});
}

}  // namespace
}  // namespace vorn::catalog
