// Opening and closing the catalog: creation of the six files, statistics
// records, the questions asked for defective files, the view selectors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "catalog/catalog.h"
#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "catalog_test_support.h"
#include "config/config_file.h"

namespace vorn::catalog {
namespace {

using testing::ConfigIn;
using testing::OptionsIn;
using testing::PromptLog;
using testing::ReadBytes;
using testing::TempFolder;

// Assembles a little-endian 32-bit value from four bytes. The top byte is widened to unsigned
// first, so shifting it into bit 31 stays defined. Bytes 70 00 00 00 (hex) give 112.
int32_t Long(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                              static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Record 2 of a catalog data file as it lies on disk: head section 2 holds
// bytes 0..105 and links to a continuation with bytes 106..111.
std::vector<uint8_t> StoredStatistics(const std::vector<uint8_t>& data) {
  // Sections are 112 bytes long, so record 2's head section starts at 2 * 112 = 224, and its first
  // 106 bytes are payload.
  std::vector<uint8_t> record(data.begin() + 224, data.begin() + 224 + 106);
  EXPECT_EQ(data[224 + 106], 106);  // used length of the head
  // Bytes 108..111 of the head hold the section number of the continuation. Section 1 lies at 1 *
  // 112 = 112.
  int32_t next = Long(data, 224 + 108);
  size_t at = static_cast<size_t>(next) * 112;
  // A link below 1, or one past the end of the file, would read outside the buffer, so the test is
  // failed instead of indexing there.
  if (next < 1 || at + 112 > data.size()) {
    ADD_FAILURE() << "no continuation";
    return record;
  }
  EXPECT_EQ(data[at], 1);  // a continuation reads as deleted
  EXPECT_EQ(data[at + 106], 6);
  EXPECT_EQ(Long(data, at + 108), 0);
  // The continuation's payload starts after its flag byte, so bytes 1..6 are appended, giving 112
  // bytes in all.
  record.insert(record.end(), data.begin() + at + 1, data.begin() + at + 7);
  return record;
}

// A fresh record has zero counts and totals, the version string, the letters NST and the mask *.*.
// Each string is stored behind its length byte.
void ExpectFreshStatistics(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> stats = StoredStatistics(data);
  EXPECT_EQ(Long(stats, 0), 0);
  EXPECT_EQ(stats[4], 0);
  for (size_t at = 5; at < 46; ++at) EXPECT_EQ(stats[at], 0) << at;
  EXPECT_EQ(std::string(stats.begin() + 46, stats.begin() + 51), "\x04" "3.73");
  EXPECT_EQ(std::string(stats.begin() + 62, stats.begin() + 66), "\x03NST");
  EXPECT_EQ(std::string(stats.begin() + 71, stats.begin() + 75), "\x03*.*");
}

class CatalogOpen : public ::testing::Test {
 protected:
  // The engine is started before the configuration and options are read from the temporary folder.
  // Prompts go into the log so tests can inspect questions, messages and fatal errors.
  void SetUp() override {
    testing::StartEngine();
    config = ConfigIn(folder);
    options = OptionsIn(folder);
    catalog.SetPrompts(log.Prompts());
  }
  // Runs even when a test fails midway, so a catalog left open is closed before the folder goes
  // away.
  void TearDown() override { CloseCatalog(catalog); }
  bool Open() { return OpenCatalog(catalog, config, options); }

  TempFolder folder;
  config::Configuration config;
  CatalogOptions options;
  PromptLog log;
  Catalog catalog;
};

TEST_F(CatalogOpen, EmptyFolderGetsSixFilesWithStatisticsRecords) {
  ASSERT_TRUE(Open());
  // Each index page is 62 * KL + 564 bytes, so 1370 is key length 13 (806 + 564), 2424 is 30, 1122
  // is 9, 1184 is 10 and 1990 is 23; an empty index file is just one page per key.
  const struct {
    const char* data;
    const char* index;
    int indexes;
    size_t index_size;  // one row: the sum of the page lengths 62 * KL + 564
  } files[] = {{"CATALOG.DAV", "CATALOG.IXV", 3, 1370 + 2424 + 1122},
               {"CATALOG.DAA", "CATALOG.IXA", 5, 1184 + 2424 + 1122 + 1370 + 1184},
               {"CATALOG.DAF", "CATALOG.IXF", 5, 1370 + 2424 + 1122 + 1370 + 1990}};
  for (const auto& f : files) {
    // While open: header, continuation 1 and head 2 of the statistics record.
    std::vector<uint8_t> data = ReadBytes(folder.File(f.data));
    ASSERT_EQ(data.size(), 3u * 112) << f.data;
    ExpectFreshStatistics(data);
    // While the catalog is open, the index file already has its final size.
    EXPECT_EQ(ReadBytes(folder.File(f.index)).size(), f.index_size) << f.index;
  }
  ASSERT_TRUE(CloseCatalog(catalog));
  for (const auto& f : files) {
    std::vector<uint8_t> data = ReadBytes(folder.File(f.data));
    // After closing, the header holds the section length 112 at offset 12, the number of indexes
    // at offset 16, and the in-use flag at byte 20.
    EXPECT_EQ(Long(data, 12), 112);
    EXPECT_EQ(Long(data, 16), f.indexes);
    EXPECT_EQ(data[20], 0) << "closed cleanly";
    ExpectFreshStatistics(data);
    std::vector<uint8_t> index = ReadBytes(folder.File(f.index));
    ASSERT_EQ(index.size(), f.index_size) << "every index still empty";
  }
  // A separate Catalog object reads the files as they were written. The fixture's catalog has
  // already been closed.
  Catalog reopened;
  ASSERT_TRUE(OpenCatalog(reopened, config, options));
  for (CatalogFileblock* fileblock : reopened.InOpenOrder()) {
    EXPECT_TRUE(fileblock->statistics_stored());
    for (int i = 1; i <= fileblock->index_count(); ++i) EXPECT_EQ(fileblock->UsedKeys(i), 0);
  }
  CloseCatalog(reopened);
  // Creating, closing and reopening raises no question and no fatal error.
  EXPECT_TRUE(log.questions.empty());
  EXPECT_TRUE(log.fatal.empty());
}

TEST_F(CatalogOpen, SelectorIsResetAndLettersComeFromRecordTwo) {
  ASSERT_TRUE(Open());
  // Mode and mask are changed along with the sequence, so the reopen shows which parts of the
  // selector persist.
  catalog.files.selector().mode = config::kSelectWildcard;
  catalog.files.selector().wild_card_mask = "*.TXT";
  ASSERT_TRUE(catalog.files.ChangeSequence("DNSTV"));
  ASSERT_TRUE(CloseCatalog(catalog));

  ASSERT_TRUE(Open());
  const config::ViewSelector& selector = catalog.files.selector();
  EXPECT_EQ(selector.sequence, "DNSTV");
  // Open resets the mode to select-all and the mask to *.* but keeps the sequence. The volume
  // letters come from the stored statistics record, and the configuration's file selector ends up
  // equal to the catalog's.
  EXPECT_EQ(selector.mode, config::kSelectAll);
  EXPECT_EQ(selector.reserved2, 1);
  EXPECT_EQ(selector.wild_card_mask, "*.*");
  EXPECT_EQ(catalog.volumes.sequence_letters(), "NST");
  EXPECT_EQ(config.Selector(config::ListKind::kFile), selector);
}

TEST_F(CatalogOpen, ConfigurationFileReplacesTheSelectors) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  // A copy of the configuration is edited and written to the options' config path. The next open
  // therefore reads the changed archive selector from disk, while the file selector keeps NST.
  config::Configuration saved = config;
  saved.Selector(config::ListKind::kArchive).sequence = "VN";
  saved.Selector(config::ListKind::kArchive).mode = config::kSelectCategory;
  ASSERT_TRUE(config::Write(saved, options.config_path).Ok());

  ASSERT_TRUE(Open());
  EXPECT_EQ(catalog.archives.sequence_letters(), "VN");
  EXPECT_EQ(catalog.archives.selector().mode, config::kSelectCategory);
  EXPECT_EQ(catalog.files.sequence_letters(), "NST");
}

TEST_F(CatalogOpen, StatisticsSurviveAReopen) {
  ASSERT_TRUE(Open());
  int32_t ref = 0;
  CatalogRecord volume = testing::VolumeRecord("DISK1", 5000);
  ASSERT_TRUE(catalog.volumes.AddRecord(volume, ref));
  // AddRecord only stores the record; the totals change through the separate AddToTotals call.
  // Both are needed for the statistics to show the record after the reopen.
  catalog.volumes.AddToTotals(volume);
  CatalogRecord member = testing::MemberRecord("A.TXT", "DOCS", 9, "DISK1", 800, 300);
  ASSERT_TRUE(catalog.files.AddRecord(member, ref));
  catalog.files.AddToTotals(member);
  ASSERT_TRUE(CloseCatalog(catalog));

  ASSERT_TRUE(Open());
  EXPECT_EQ(catalog.volumes.statistics().record_count, 1);
  EXPECT_EQ(catalog.volumes.statistics().size_total, 5000);
  // The member record's sizes land in the archive statistics: 800 as uncompressed and 300 as
  // compressed, with one found entry.
  EXPECT_EQ(catalog.archives.statistics().found_count, 1);
  EXPECT_EQ(catalog.archives.statistics().compressed_total, 300);
  EXPECT_EQ(catalog.archives.statistics().uncompressed_total, 800);
  EXPECT_EQ(catalog.files.statistics().record_count, 1);
  EXPECT_EQ(catalog.files.statistics().member_count, 1);
  EXPECT_EQ(catalog.files.statistics().version, "3.73");
  ASSERT_EQ(catalog.volume_list.names().size(), 1u);
  // Names in the volume list are padded with spaces to 13 characters: DISK1 plus eight spaces.
  EXPECT_EQ(catalog.volume_list.names()[0], "DISK1        ");
}

TEST_F(CatalogOpen, FileLeftInUseOffersTheRebuild) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  // Byte 20 of the archives data header is the in-use flag. Setting it to 1 makes the file look as
  // if it was never closed.
  testing::PatchByte(folder.File("CATALOG.DAA"), 20, 1);

  EXPECT_FALSE(Open());
  // The fixture's log declines the rebuild, so the open gives up after asking. The volumes, opened
  // before the archives, are closed again, as byte 20 of their data file shows.
  EXPECT_EQ(log.questions, std::vector<std::string>{"Index file defective. Rebuild it?"});
  EXPECT_TRUE(log.fatal.empty());  // the data file existed: no "Unable to open"
  EXPECT_FALSE(catalog.volumes.IsOpen());
  EXPECT_EQ(ReadBytes(folder.File("CATALOG.DAV"))[20], 0) << "the volumes were closed again";
}

TEST_F(CatalogOpen, YesRunsTheRebuildWithEmptyKeysOn) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  std::string archive_data = folder.File("CATALOG.DAA");
  testing::PatchByte(archive_data, 20, 1);
  log.answer = true;
  CatalogPrompts prompts = log.Prompts();
  bool saw_empty_keys_on = false;
  // Instead of rebuilding, the callback records whether the archives fileblock arrives closed with
  // empty keys on. It then clears the in-use flag and the engine's error code so that the open can
  // succeed.
  prompts.rebuild_fileblock = [&](CatalogFileblock& fileblock) {
    saw_empty_keys_on = fileblock.add_empty_keys() && !fileblock.IsOpen() &&
                        fileblock.kind() == RecordKind::kArchive;
    testing::PatchByte(archive_data, 20, 0);  // stands in for the real rebuild
    engine::SetIsamError(0);
    return true;
  };
  catalog.SetPrompts(prompts);

  ASSERT_TRUE(Open());
  EXPECT_TRUE(saw_empty_keys_on);
  // After the rebuild the flag is off again, and the statistics record was read.
  EXPECT_FALSE(catalog.archives.add_empty_keys());
  EXPECT_EQ(catalog.archives.statistics().version, "3.73");
}

TEST_F(CatalogOpen, IndexOfAnotherLayoutIsReported) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  // Page length of key length 31 in the first key header: 62 * 31 + 564.
  std::vector<uint8_t> index = ReadBytes(folder.File("CATALOG.IXF"));
  // 62 * 31 + 564 = 2486, which none of the file's keys uses. It is written little-endian over the
  // four bytes at offset 12.
  int32_t length = 62 * 31 + 564;
  for (int i = 0; i < 4; ++i) index[12 + i] = static_cast<uint8_t>(length >> (8 * i));
  testing::WriteBytes(folder.File("CATALOG.IXF"), index);

  EXPECT_FALSE(Open());
  // A layout mismatch is reported as a message, leading space included, and no rebuild is offered.
  EXPECT_EQ(log.messages, std::vector<std::string>{" Files created by a different version. Export and reload"});
  EXPECT_TRUE(log.questions.empty());
}

TEST_F(CatalogOpen, OtherErrorsAskForARebuildWithTheCode) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  // Three bytes are fewer than a header needs. The engine's error code appears in the question.
  testing::WriteBytes(folder.File("CATALOG.DAV"), {1, 2, 3});  // header cut short

  EXPECT_FALSE(Open());
  EXPECT_EQ(log.questions, std::vector<std::string>{"Error 10070. Attempt rebuild?"});
}

// A data file cut short while the catalog was closed still counts records
// beyond its end: it is a damaged file, not a catalog whose rows are
// silently missing, and the files stay as they are when the rebuild is
// declined.
TEST_F(CatalogOpen, DataFileCutShortAsksForARebuild) {
  ASSERT_TRUE(Open());
  int32_t ref = 0;
  for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT"})
    ASSERT_TRUE(catalog.files.AddRecord(testing::FileRecord(name, "DISK1"), ref));
  ASSERT_TRUE(CloseCatalog(catalog));
  std::vector<uint8_t> data = ReadBytes(folder.File("CATALOG.DAF"));
  // Dropping one 112-byte section removes the last stored record while the header still counts it.
  data.resize(data.size() - 112);  // the last record is gone
  testing::WriteBytes(folder.File("CATALOG.DAF"), data);

  EXPECT_FALSE(Open());
  EXPECT_EQ(log.questions, std::vector<std::string>{"Error 10070. Attempt rebuild?"});
  // Declining the rebuild leaves the shortened file byte for byte as it was written.
  EXPECT_EQ(ReadBytes(folder.File("CATALOG.DAF")), data);
}

TEST_F(CatalogOpen, FilesThatCannotBeCreatedStopWithUnableToOpen) {
  // The engine's error code is global, so it is cleared to keep an earlier test's error out of
  // this one.
  engine::SetIsamError(0);
  // The catalog path lies in a subfolder that does not exist, so the files cannot be created. Both
  // a fatal message and a question starting with Error are expected.
  config.defaults.catalog_name = folder.File("missing/CATALOG");
  EXPECT_FALSE(Open());
  ASSERT_EQ(log.fatal.size(), 1u);
  EXPECT_EQ(log.fatal[0], "Unable to open fileblock");
  ASSERT_EQ(log.questions.size(), 1u);
  EXPECT_EQ(log.questions[0].rfind("Error ", 0), 0u);
}

TEST_F(CatalogOpen, MissingIndexFileIsDefective) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  // Without its index file, the volumes fileblock gets the same rebuild question as a file left in
  // use.
  std::filesystem::remove(folder.File("CATALOG.IXV"));
  EXPECT_FALSE(Open());
  EXPECT_EQ(log.questions, std::vector<std::string>{"Index file defective. Rebuild it?"});
}

TEST_F(CatalogOpen, DamagedFilesGiveAMessageNeverACrash) {
  ASSERT_TRUE(Open());
  int32_t ref = 0;
  for (int i = 0; i < 40; ++i)
    catalog.files.AddRecord(testing::FileRecord("F" + std::to_string(i) + ".TXT", "V"), ref);
  ASSERT_TRUE(CloseCatalog(catalog));

  const char* names[] = {"CATALOG.DAV", "CATALOG.IXV", "CATALOG.DAF", "CATALOG.IXF"};
  // A fixed seed makes the random damage the same on every run.
  std::mt19937 random(7);
  for (const char* name : names) {
    // Variant 0 empties the file and 1 halves it. Variant 2 keeps 21 bytes, so offsets 0..20 up to
    // the in-use flag remain. Variant 3 fills the file with random bytes, and 4 keeps the first
    // 112-byte section while changing about one byte in seven after it.
    for (int variant = 0; variant < 5; ++variant) {
      // Each variant works on a fresh copy of the closed catalog, so damage never accumulates.
      TempFolder scratch;
      for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::copy_file(entry.path(), scratch.path() / entry.path().filename());
      std::vector<uint8_t> bytes = ReadBytes(scratch.File(name));
      if (variant == 0) bytes.clear();
      if (variant == 1) bytes.resize(bytes.size() / 2);
      if (variant == 2) bytes.resize(21);
      for (size_t i = 0; variant == 3 && i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(random());
      for (size_t i = 112; variant == 4 && i < bytes.size(); ++i)
        if (random() % 7 == 0) bytes[i] = static_cast<uint8_t>(random());
      testing::WriteBytes(scratch.File(name), bytes);

      config::Configuration local = ConfigIn(scratch);
      PromptLog local_log;
      Catalog damaged;
      damaged.SetPrompts(local_log.Prompts());
      // Damage that still opens must leave index 1 of the files walkable; otherwise something must
      // have been reported.
      if (OpenCatalog(damaged, local, OptionsIn(scratch))) {
        testing::IndexEntries(damaged.files, 1);  // what opened can be walked
        CloseCatalog(damaged);
        continue;
      }
      EXPECT_FALSE(local_log.messages.empty() && local_log.questions.empty())
          << name << " variant " << variant;
      // Every question must take one of the two known forms. "Error " is 6 characters and ".
      // Attempt rebuild?" is 18, so a length above 24 requires at least one character of code
      // between them.
      for (const std::string& q : local_log.questions)
        EXPECT_TRUE(q == "Index file defective. Rebuild it?" ||
                    (q.rfind("Error ", 0) == 0 && q.size() > 24 &&
                     q.substr(q.size() - 18) == ". Attempt rebuild?"))
            << q;
    }
  }
}

// A FIFO in place of any of the six files (no writer ever comes) or a folder
// there: the open reports it and returns, with either answer to the rebuild
// question, and leaves the thing in the file's place as it was.
TEST_F(CatalogOpen, FifoOrFolderInPlaceOfAFileIsRefusedWithoutWaiting) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  const char* names[] = {"CATALOG.DAV", "CATALOG.IXV", "CATALOG.DAA",
                         "CATALOG.IXA", "CATALOG.DAF", "CATALOG.IXF"};
  // Six files, FIFO or folder, and no or yes give 24 opens, each on its own copy.
  for (const char* name : names) {
    for (bool fifo : {true, false}) {
      for (bool answer : {false, true}) {
        SCOPED_TRACE(std::string(name) + (fifo ? " fifo" : " folder") + (answer ? " yes" : " no"));
        TempFolder scratch;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
          std::filesystem::copy_file(entry.path(), scratch.path() / entry.path().filename());
        const std::string path = scratch.File(name);
        std::filesystem::remove(path);
        // Nothing ever opens the FIFO for writing, so an open that read from it would block.
        if (fifo)
          ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
          std::filesystem::create_directory(path);

        config::Configuration local = ConfigIn(scratch);
        PromptLog local_log;
        local_log.answer = answer;
        Catalog damaged;
        damaged.SetPrompts(local_log.Prompts());
        EXPECT_FALSE(OpenCatalog(damaged, local, OptionsIn(scratch)));
        EXPECT_FALSE(local_log.messages.empty() && local_log.questions.empty() &&
                     local_log.fatal.empty());
        CloseCatalog(damaged);
        std::error_code ec;
        // symlink_status looks at the entry itself rather than a link target, so the check shows
        // the FIFO or folder was neither replaced nor removed.
        auto status = std::filesystem::symlink_status(path, ec);
        EXPECT_EQ(status.type(), fifo ? std::filesystem::file_type::fifo
                                      : std::filesystem::file_type::directory);
      }
    }
  }
}

TEST_F(CatalogOpen, FailedCloseSaysDataMayBeCorrupt) {
  ASSERT_TRUE(Open());
  int32_t ref = 0;
  ASSERT_TRUE(catalog.files.AddRecord(testing::FileRecord("A.TXT", "V"), ref));
  struct FailingWrites : engine::FileIo {
    // Every write reports disk full, so each write made while closing fails.
    int Write(int, std::int64_t, const void*, std::size_t) override { return engine::kIsamDiskFull; }
  } failing;
  engine::SetFileIo(&failing);
  bool closed = CloseCatalog(catalog);
  // The failing writer is taken out right after the close, before TearDown and later tests use the
  // engine.
  engine::SetFileIo(nullptr);
  EXPECT_FALSE(closed);
  EXPECT_FALSE(log.messages.empty());
  // Each message from the failed close is the same warning. Both fileblocks being closed shows
  // that closing did not stop at the first failure.
  for (const std::string& m : log.messages) EXPECT_EQ(m, "Data may be corrupt");
  EXPECT_FALSE(catalog.files.IsOpen());
  EXPECT_FALSE(catalog.volumes.IsOpen()) << "closing went on after the failure";
}

}  // namespace
}  // namespace vorn::catalog
