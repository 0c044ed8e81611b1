/*
 * Provides the shared fixtures for the cataloging tests. A fake screen logs each call as a
 * prefixed line and hands out scripted keys from queues. A temporary folder is made per fixture,
 * and helper functions read every record of a fileblock and compare its indexes and statistics
 * counters with those records. CatalogingTest::SetUp starts the engine once per process and opens
 * a catalog inside the folder. MapDrive or MapImage fills the drive table, and Run reads that
 * table and the default drive letter, so a drive is mapped before Run is called.
 */
#include "cataloging_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "catalog/engine/isam.h"
#include "catalog/keys.h"

namespace vorn::cataloging::testing {

// The prompt is logged before any key is taken, so a test can check the prompt text even when the
// queue is empty and the default key is returned.
int FakeRunScreen::DiskettePrompt(std::string_view text) {
  log.push_back("prompt: " + std::string(text));
  if (prompt_keys.empty()) return 0x1C0D;
  int key = prompt_keys.front();
  prompt_keys.pop_front();
  return key;
}

int FakeRunScreen::ReadWaitingKey() {
  // An empty queue gives 0, which the run's ready check sees as no key waiting.
  if (waiting_keys.empty()) return 0;
  int key = waiting_keys.front();
  waiting_keys.pop_front();
  return key;
}

CatalogDialogEnd FakeRunScreen::CatalogDialog(CatalogDialogValues& values) {
  log.push_back("dialog");
  // The values are copied before the callback can change them, so dialog_shown keeps what the run
  // offered rather than what the dialog returned.
  dialog_shown = values;
  return dialog ? dialog(values) : CatalogDialogEnd::kStart;
}

void FakeRunScreen::OpenAddUpdate(std::string_view catalog_name, std::string_view volume_name) {
  log.push_back("open: " + std::string(catalog_name) + " " + std::string(volume_name));
}

void FakeRunScreen::BottomMessage(std::string_view text) {
  // The update keys come one per record; only the first is kept.
  if (text.starts_with("Working on update key") && Logged("bottom: Working on update key")) return;
  log.push_back("bottom: " + std::string(text));
}

int FakeRunScreen::MessageBox(std::string_view text) {
  log.push_back("box: " + std::string(text));
  // Every message box is answered with the same key that DiskettePrompt returns when its queue is
  // empty.
  return 0x1C0D;
}

void FakeRunScreen::ShowNotice(std::string_view text) {
  log.push_back("notice: " + std::string(text));
}

bool FakeRunScreen::AbortRequested() {
  // Every call is counted, whatever the outcome. For example, abort_from = 3 gives false on calls
  // 1 and 2 and true from call 3 on.
  ++abort_asked;
  return abort_from > 0 && abort_asked >= abort_from;
}

bool FakeRunScreen::Logged(const std::string& prefix) const {
  return std::any_of(log.begin(), log.end(),
                     [&](const std::string& line) { return line.starts_with(prefix); });
}

std::vector<std::string> FakeRunScreen::RowNames() const {
  std::vector<std::string> names;
  for (const AddUpdateRows& row : rows) {
    std::string name = row.file_name;
    // This trims trailing padding, so "A.TXT   " becomes "A.TXT". An all-space name gives npos,
    // and npos + 1 wraps to 0, so the name becomes empty.
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(name);
  }
  return names;
}

TempFolder::TempFolder() {
  std::random_device random;
  // The process id together with a random number keeps concurrent test processes, and fixtures
  // within one process, from sharing a folder.
  path_ = (std::filesystem::temp_directory_path() /
           ("vorn_cataloging_" + std::to_string(getpid()) + "_" + std::to_string(random())))
              .string();
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Owner permissions are added back to the folder itself so that remove_all can enter it after a
  // test has cleared its bits. The error_code overloads keep the destructor from throwing, and any
  // failure is ignored.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::string FixturePath(const std::string& name) { return std::string(VORN_FIXTURES) + "/" + name; }

void CopyFile(const std::string& from, const std::string& to) {
  // Overwriting lets a test copy a fixture onto a path that already holds one. Any other failure
  // throws.
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void WriteFile(const std::string& path, const std::string& text) {
  // Binary mode writes the text byte for byte, and trunc replaces whatever the file held before.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<StoredRecord> AllRecords(catalog::CatalogFileblock& fileblock) {
  std::vector<StoredRecord> records;
  fileblock.ClearKey(catalog::kNameIndex);
  int32_t ref = 0;
  std::string key;
  // Only records that have a key in the name index are collected.
  while (fileblock.NextKey(catalog::kNameIndex, ref, key)) {
    StoredRecord stored;
    stored.ref = ref;
    // EXPECT rather than ASSERT: a failed read is reported, but the record is still kept and the
    // walk goes on.
    EXPECT_TRUE(fileblock.ReadRecord(ref, stored.record));
    records.push_back(std::move(stored));
  }
  // The records come back in key order; sorting by ref gives record-number order, independent of
  // the names.
  std::sort(records.begin(), records.end(),
            [](const StoredRecord& a, const StoredRecord& b) { return a.ref < b.ref; });
  return records;
}

const catalog::CatalogRecord* FindRecord(const std::vector<StoredRecord>& records,
                                         const std::string& name) {
  for (const StoredRecord& stored : records)
    if (stored.record.name == name) return &stored.record;
  return nullptr;
}

const catalog::CatalogRecord* FindRecord(const std::vector<StoredRecord>& records,
                                         const std::string& name, const std::string& directory) {
  for (const StoredRecord& stored : records)
    if (stored.record.name == name && stored.record.directory == directory &&
        !stored.record.IsMember())
      return &stored.record;
  return nullptr;
}

const catalog::CatalogRecord* FindMember(const std::vector<StoredRecord>& records,
                                         const std::string& name, const std::string& archive) {
  for (const StoredRecord& stored : records)
    if (stored.record.name == name && stored.record.archive_name == archive) return &stored.record;
  return nullptr;
}

void ExpectIndexesMatchRecords(catalog::CatalogFileblock& fileblock) {
  // The records, read front to back through the data file's record numbers
  // found in any index (index 1 alone could hide a record it lacks).
  std::map<int32_t, catalog::CatalogRecord> records;
  for (int index = 1; index <= fileblock.index_count(); ++index) {
    fileblock.ClearKey(index);
    int32_t ref = 0;
    std::string key;
    while (fileblock.NextKey(index, ref, key))
      if (!records.count(ref)) fileblock.ReadRecord(ref, records[ref]);
  }
  // The update index is the run's scratch index: it holds what a run has
  // not met yet, not the records.
  const int last = fileblock.kind() == catalog::RecordKind::kVolume ? fileblock.index_count()
                                                                    : catalog::kVolumeIndex;
  // For volume fileblocks every index is checked. For the other kinds the check stops at
  // kVolumeIndex, so the indexes after it are skipped.
  for (int index = 1; index <= last; ++index) {
    std::vector<std::pair<std::string, int32_t>> held, expected;
    fileblock.ClearKey(index);
    int32_t ref = 0;
    std::string key;
    while (fileblock.NextKey(index, ref, key)) held.emplace_back(key, ref);
    for (const auto& [number, record] : records) {
      std::string wanted = fileblock.BuildKey(record, index);
      // An empty key means the record has no entry in this index, so none is expected there.
      if (!wanted.empty()) expected.emplace_back(wanted, number);
    }
    // After sorting, the comparison no longer depends on walk order, and equal keys are ordered by
    // record number.
    std::sort(held.begin(), held.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(held, expected) << "index " << index << " of " << fileblock.KindLetter();
  }
}

void ExpectTotalsMatchRecords(catalog::Catalog& catalog) {
  auto volumes = AllRecords(catalog.volumes);
  auto archives = AllRecords(catalog.archives);
  auto files = AllRecords(catalog.files);
  int32_t members = 0, plain = 0, file_bytes = 0, archive_bytes = 0;
  for (const StoredRecord& s : files) {
    (s.record.IsMember() ? members : plain) += 1;
    file_bytes += s.record.size;
  }
  for (const StoredRecord& s : archives) archive_bytes += s.record.size;
  // The volume's found_count is expected to equal the plain files plus the archives. For example,
  // 3 non-member files and 1 archive give 4.
  EXPECT_EQ(catalog.volumes.statistics().record_count, static_cast<int32_t>(volumes.size()));
  EXPECT_EQ(catalog.volumes.statistics().found_count,
            plain + static_cast<int32_t>(archives.size()));
  EXPECT_EQ(catalog.archives.statistics().record_count, static_cast<int32_t>(archives.size()));
  EXPECT_EQ(catalog.archives.statistics().found_count, members);
  EXPECT_EQ(catalog.archives.statistics().size_total, archive_bytes);
  EXPECT_EQ(catalog.files.statistics().record_count, static_cast<int32_t>(files.size()));
  EXPECT_EQ(catalog.files.statistics().member_count, members);
  EXPECT_EQ(catalog.files.statistics().size_total, file_bytes);
}

void CatalogingTest::SetUp() {
  // The engine is initialised only on the first test and then kept. It gets the free heap less
  // 500000, floored at 0 when less than that is free.
  if (!engine::EngineInitialised())
    engine::InitEngine(0, std::max<int64_t>(engine::FreeHeap() - 500000, 0));
  config.defaults.catalog_name = folder / "CATALOG";
  catalog::CatalogOptions options;
  options.config_path = folder / "VORN.INI";
  // If the catalog cannot be opened, ASSERT stops this test before its body runs.
  ASSERT_TRUE(catalog::OpenCatalog(catalog, config, options));
}

// Members are destroyed after this call in reverse order, so the temporary folder (declared first)
// is removed only after the catalog is closed and destroyed.
void CatalogingTest::TearDown() { catalog::CloseCatalog(catalog); }

void CatalogingTest::MapDrive(char letter, const std::string& host_path) {
  std::vector<std::string> messages;
  // Build replaces the whole table, so each call drops any earlier mapping. The build messages are
  // ignored.
  drives = dos::DriveTable::Build((std::string(1, letter) + "=" + host_path).c_str(), "/", messages);
  config.defaults.drive_letter = static_cast<uint8_t>(letter);
}

std::string CatalogingTest::MapImage(const std::string& fixture) {
  // The copy always lands on the same a.img, so a second call overwrites the first image.
  std::string image = folder / "a.img";
  CopyFile(FixturePath("cataloging/" + fixture), image);
  MapDrive('A', image);
  return image;
}

RunReport CatalogingTest::Run(bool quick) {
  // A new context is made on each call from the fixture's current members, so a test can replace
  // the screen between runs.
  RunContext context{catalog, config.defaults, drives, state, screen};
  return RunCataloging(context, quick);
}

}  // namespace vorn::cataloging::testing
