// Rebuilding the catalog: during the open of a defective fileblock, from the
// menu command with its progress texts and recounted totals, duplicates,
// failures, and the recovery after a writer was killed.
#include "catalog/rebuild.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "catalog_test_support.h"

namespace vorn::catalog {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

using Entries = std::vector<std::pair<std::string, int32_t>>;

// Unlike FolderCatalog, SetUp does not open the catalog, so each test can arrange files on disk
// first. Progress texts go to their own vector, and a defective fileblock found during open is
// handed to RebuildClosedFileblock.
class CatalogRebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::StartEngine();
    config = testing::ConfigIn(folder);
    options = testing::OptionsIn(folder);
    CatalogPrompts prompts = log.Prompts();
    prompts.progress = [this](std::string_view text) { progress.emplace_back(text); };
    prompts.rebuild_fileblock = RebuildClosedFileblock;
    catalog.SetPrompts(prompts);
  }
  void TearDown() override { CloseCatalog(catalog); }

  bool Open() { return OpenCatalog(catalog, config, options); }

  // A volume with a plain file and an archive holding one member.
  void Populate() {
    // The catalog is closed again at the end, so every test starts from files on disk and reopens
    // them.
    ASSERT_TRUE(Open());
    int32_t ref = 0;
    ASSERT_TRUE(catalog.volumes.AddRecord(testing::VolumeRecord("DISK1"), ref));
    ASSERT_TRUE(catalog.archives.AddRecord(testing::ArchiveRecord("DOCS.ZIP", "DISK1"), ref));
    ASSERT_TRUE(catalog.files.AddRecord(testing::FileRecord("READ.ME", "DISK1", 300), ref));
    // The member keeps its default size of 80, so the file sizes total 300 + 80 = 380 after a
    // recount.
    ASSERT_TRUE(catalog.files.AddRecord(testing::MemberRecord("A.TXT", "DOCS", 9, "DISK1"), ref));
    ASSERT_TRUE(CloseCatalog(catalog));
  }

  // Every record of a fileblock's index 1 with its keys in every index must
  // be exactly what the index holds.
  void ExpectIndexesMatchRecords(CatalogFileblock& fileblock, bool with_empty_keys) {
    // Index 1 serves as the list of records. Every index must then hold exactly the keys that
    // BuildKey gives for those records.
    Entries records = testing::IndexEntries(fileblock, kNameIndex);
    for (int i = 1; i <= fileblock.index_count(); ++i) {
      Entries expected;
      for (const auto& [key, ref] : records) {
        CatalogRecord record;
        ASSERT_TRUE(fileblock.ReadRecord(ref, record));
        std::string built = fileblock.BuildKey(record, i);
        // A rebuild during open also enters empty keys, while the menu command leaves them out;
        // the flag picks which rebuild is being checked.
        if (!built.empty() || with_empty_keys) expected.emplace_back(built, ref);
      }
      // The pairs are sorted by key and then by record number, the order that IndexEntries
      // returns.
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(testing::IndexEntries(fileblock, i), expected) << "index " << i;
    }
  }

  testing::TempFolder folder;
  config::Configuration config;
  CatalogOptions options;
  testing::PromptLog log;
  std::vector<std::string> progress;
  Catalog catalog;
};

TEST_F(CatalogRebuild, DeletedIndexFilesAreRebuiltWhenOpening) {
  Populate();
  // Without its index file each fileblock is defective when opened. answer = true accepts each of
  // the three rebuild questions.
  for (const char* index : {"CATALOG.IXV", "CATALOG.IXA", "CATALOG.IXF"}) fs::remove(folder.File(index));
  log.answer = true;

  ASSERT_TRUE(Open());

  EXPECT_EQ(log.questions, std::vector<std::string>(3, "Index file defective. Rebuild it?"));
  // Record 2 is the statistics record again, so its counters are read back.
  EXPECT_TRUE(catalog.files.statistics_stored());
  EXPECT_EQ(catalog.files.statistics().version, "3.73");
  // Empty keys were entered: the statistics record appears in every index.
  Entries names = testing::IndexEntries(catalog.files, kNameIndex);
  ASSERT_EQ(names.size(), 3u);
  // The statistics record's empty key sorts first, ahead of READ.ME and A.TXT.
  EXPECT_EQ(names[0], std::make_pair(std::string(), 2));
  for (CatalogFileblock* fileblock : catalog.InOpenOrder()) ExpectIndexesMatchRecords(*fileblock, true);
  EXPECT_EQ(catalog.volume_list.names(), std::vector<std::string>{"DISK1        "});
  EXPECT_FALSE(fs::exists(folder.File("CATALOG.SAV")));
  EXPECT_FALSE(fs::exists(folder.File("CATALOG.MSG")));
}

TEST_F(CatalogRebuild, MenuCommandRecountsTotalsAndShowsProgress) {
  Populate();
  ASSERT_TRUE(Open());
  // The totals are spoiled in memory so that the checks below show the rebuild recounts them and
  // does not keep them.
  catalog.volumes.statistics().record_count = 42;
  catalog.files.statistics().size_total = 7;
  // The bottom messages from the open are cleared so that only the rebuild's are counted.
  log.bottom.clear();

  ASSERT_TRUE(RebuildCatalog(catalog));

  EXPECT_EQ(progress, (std::vector<std::string>{"rebuilding volumes...", "rebuilding archives...",
                                                "rebuilding files...", ""}));
  // The rebuild shows this text once for each of the three fileblocks.
  EXPECT_EQ(std::count(log.bottom.begin(), log.bottom.end(), "Rebuilding, Please wait... "), 3);
  // The file pass of index 1: the statistics record has only empty keys,
  // which the menu command does not enter.
  EXPECT_NE(std::find(log.bottom.begin(), log.bottom.end(),
                      "Working on key --> 1   records read -->      3   written -->      2"),
            log.bottom.end());
  EXPECT_EQ(log.bottom.back(), "");
  const StatisticsRecord& volumes = catalog.volumes.statistics();
  const StatisticsRecord& archives = catalog.archives.statistics();
  const StatisticsRecord& files = catalog.files.statistics();
  EXPECT_EQ(volumes.record_count, 1);
  // The volume's size is VolumeRecord's default of 1000.
  EXPECT_EQ(volumes.size_total, 1000);
  EXPECT_EQ(volumes.found_count, 2);  // the archive and the plain file
  EXPECT_EQ(archives.record_count, 1);
  EXPECT_EQ(archives.found_count, 1);  // the member
  EXPECT_EQ(files.record_count, 2);
  EXPECT_EQ(files.member_count, 1);
  EXPECT_EQ(files.size_total, 380);
  for (CatalogFileblock* fileblock : catalog.InOpenOrder()) {
    EXPECT_TRUE(fileblock->IsOpen());
    ExpectIndexesMatchRecords(*fileblock, false);
  }
  // Two entries remain, not three as after a rebuild on open, because the statistics record's
  // empty key is not entered.
  EXPECT_EQ(testing::IndexEntries(catalog.files, kNameIndex).size(), 2u);
  EXPECT_TRUE(log.messages.empty());

  // The recounted totals reach record 2 when the catalog closes.
  ASSERT_TRUE(CloseCatalog(catalog));
  // Reopening reads the totals back from record 2, which proves the close wrote them.
  ASSERT_TRUE(Open());
  EXPECT_EQ(catalog.volumes.statistics().record_count, 1);
  EXPECT_EQ(catalog.files.statistics().size_total, 380);
}

TEST_F(CatalogRebuild, VolumesDifferingOnlyInCaseKeepTheLowerRecord) {
  ASSERT_TRUE(Open());
  int32_t kept = 0;
  // The first volume gets keys and the lower record number, so it is the one the rebuild keeps.
  ASSERT_TRUE(catalog.volumes.AddRecord(testing::VolumeRecord("Disk1"), kept));
  CatalogRecord twin = testing::VolumeRecord("DISK1", 2000);
  RecordImage image;
  // The twin is added straight to the engine and gets no index entry; its upper-cased name
  // collides with "Disk1" in index 1. ASSERT_GT checks that it received a higher record number.
  int length = EncodeRecord(twin, image);
  // Stored without keys.
  ASSERT_GT(engine::AddVariableRec(catalog.volumes.engine_fileblock(), image.data(),
                                   static_cast<size_t>(length)),
            kept);
  ASSERT_TRUE(CloseCatalog(catalog));
  ASSERT_TRUE(Open());

  ASSERT_TRUE(RebuildCatalog(catalog));

  Entries names = testing::IndexEntries(catalog.volumes, kNameIndex);
  ASSERT_EQ(names.size(), 1u);
  CatalogRecord record;
  ASSERT_TRUE(catalog.volumes.ReadRecord(names[0].second, record));
  EXPECT_EQ(record.name, "Disk1");
  // The report of the duplicate holds the key, a fixed text, the twin's raw encoded bytes and CRLF
  // line ends.
  EXPECT_EQ(ReadBytes(folder.File("CATALOG.MSG")),
            [&] {
              std::string text = "Key DISK1        \r\nwith Number 1 duplicate!\r\nDump follows\r\n" +
                                 std::string(image.begin(), image.begin() + length) + "\r\n\r\n";
              return std::vector<uint8_t>(text.begin(), text.end());
            }());
  // The volume left out is not counted.
  EXPECT_EQ(catalog.volumes.statistics().record_count, 1);
  // The total stays at 1000, because the twin's 2000 is left out along with its count.
  EXPECT_EQ(catalog.volumes.statistics().size_total, 1000);
  EXPECT_EQ(catalog.volume_list.names(), std::vector<std::string>{"DISK1        "});
}

TEST_F(CatalogRebuild, FailureShowsTheStatusAndStopsTheCommand) {
  Populate();
  ASSERT_TRUE(Open());
  // A three-byte CATALOG.SAV makes the volume pass fail. The command then stops: it shows only the
  // first progress text, volumes stays closed, archives stays open and CATALOG.DAV is unchanged
  // byte for byte.
  testing::WriteBytes(folder.File("CATALOG.SAV"), {1, 2, 3});
  const std::vector<uint8_t> volumes = ReadBytes(folder.File("CATALOG.DAV"));

  EXPECT_FALSE(RebuildCatalog(catalog));

  EXPECT_EQ(log.messages, std::vector<std::string>{"Unable to rebuild data and index; status = 10465"});
  EXPECT_EQ(progress, std::vector<std::string>{"rebuilding volumes..."});
  EXPECT_FALSE(catalog.volumes.IsOpen());
  EXPECT_TRUE(catalog.archives.IsOpen());
  EXPECT_EQ(ReadBytes(folder.File("CATALOG.DAV")), volumes);
}

// The child: adds file records F<n>, n = first, first + 1, ..., and writes n
// to `log` after each AddRecord has returned, until it is killed.
[[noreturn]] void AddUntilKilled(config::Configuration config, const CatalogOptions& options,
                                 int first, int log) {
  // Each failure has its own exit code, so a child that ends on its own is told apart from one
  // that was killed.
  Catalog catalog;
  if (!OpenCatalogFiles(catalog, config, options)) _exit(2);
  for (int n = first;; ++n) {
    int32_t ref = 0;
    CatalogRecord record = testing::FileRecord("F" + std::to_string(n), "DISK1", n);
    if (!catalog.files.AddRecord(record, ref)) _exit(3);
    // n is written only after AddRecord returns, so each logged number is a completed add.
    if (write(log, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST_F(CatalogRebuild, KilledWriterLosesNoCompletedRecord) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(CloseCatalog(catalog));
  log.answer = true;
  // Random delays move the kill point from round to round.
  std::random_device seed;
  std::mt19937 random(seed());
  std::set<int> logged;
  int next = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child closes the read end and the parent closes the write end. Reads then return
      // end-of-file once the child dies, which ends the drain loop.
      close(pipe_ends[0]);
      AddUntilKilled(config, options, next, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    int n = 0;
    // This first read blocks until one add has completed, so logged is never empty when
    // *logged.rbegin() is taken.
    ASSERT_EQ(read(pipe_ends[0], &n, sizeof n), static_cast<ssize_t>(sizeof n)) << "the child failed";
    logged.insert(n);
    usleep(static_cast<useconds_t>(random() % 20000));
    // SIGKILL allows no cleanup, leaving the files as they were in the middle of a write; the next
    // Open has to notice this and rebuild.
    kill(child, SIGKILL);
    while (read(pipe_ends[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) logged.insert(n);
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // The questions are cleared so that the check below counts only this open's questions.
    log.questions.clear();

    // Exactly one rebuild question is expected, for the file fileblock the child was writing.
    ASSERT_TRUE(Open()) << engine::IsamError;

    EXPECT_EQ(log.questions, std::vector<std::string>{"Index file defective. Rebuild it?"});
    std::set<int> present;
    for (const auto& [key, ref] : testing::IndexEntries(catalog.files, kNameIndex)) {
      CatalogRecord record;
      ASSERT_TRUE(catalog.files.ReadRecord(ref, record));
      // Only records in use are counted; a failed insert means a number is stored twice.
      if (record.in_use) {
        EXPECT_TRUE(present.insert(std::stoi(record.name.substr(1))).second);
      }
    }
    for (int done : logged) ASSERT_TRUE(present.count(done)) << "record F" << done << " lost";
    // Beyond the completed adds, at most the one under way when killed.
    const int last = *logged.rbegin();
    // For example, if the highest logged number is 57, then 58 may also be present, as the add
    // under way when the child was killed.
    for (int found : present) EXPECT_TRUE(logged.count(found) || found == last + 1) << found;
    ExpectIndexesMatchRecords(catalog.files, true);
    // Two sections per record (statistics included): nothing else is stored.
    EXPECT_EQ(engine::UsedRecs(catalog.files.engine_fileblock()), 2 * static_cast<int32_t>(present.size() + 1));
    // The next child starts above the highest number present, so names stay unique. The survivors
    // become the numbers later rounds must keep.
    next = *present.rbegin() + 1;
    logged = present;
    ASSERT_TRUE(CloseCatalog(catalog));
  }
}

}  // namespace
}  // namespace vorn::catalog
