// A catalog whose files were left in use by a process killed while it added
// records: the next open offers the rebuild, and after Yes the catalog holds
// every record whose add had completed, with consistent indexes and counts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>

#include "catalog/catalog.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "catalog/rebuild.h"
#include "catalog_test_support.h"

namespace vorn::catalog {
namespace {

CatalogRecord Numbered(int32_t n) {
  std::string dir = "\\D" + std::to_string(n % 7) + "\\";
  CatalogRecord r = testing::FileRecord("F" + std::to_string(n) + ".DAT", "VOL" + std::to_string(n % 3),
                                        n * 13, dir);
  if (n % 4 == 0) r.category = "cat" + std::to_string(n % 5);
  if (n % 5 == 0) r.notes = std::string(50 + n % 200, 'x') + kNotesEnd;
  return r;
}

// The child: opens the catalog and adds records until it is killed, telling
// the parent the number of each record whose add has completed.
[[noreturn]] void Populate(const testing::TempFolder& folder, int report) {
  Catalog catalog;
  config::Configuration config = testing::ConfigIn(folder);
  if (!OpenCatalog(catalog, config, testing::OptionsIn(folder))) _exit(2);
  for (int32_t n = 1; n < 1000000; ++n) {
    CatalogRecord record = Numbered(n);
    int32_t ref = 0;
    if (!catalog.files.AddRecord(record, ref)) _exit(3);
    catalog.files.AddToTotals(record);
    if (write(report, &n, sizeof n) != sizeof n) _exit(4);
  }
  _exit(0);
}

// Starts the child, lets it add at least `least` records plus a random
// moment more, kills it and returns the numbers it reported.
std::set<int32_t> PopulateAndKill(const testing::TempFolder& folder, int least, int extra_ms) {
  int pipe_ends[2];
  EXPECT_EQ(pipe(pipe_ends), 0);
  pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    Populate(folder, pipe_ends[1]);
  }
  close(pipe_ends[1]);
  std::set<int32_t> done;
  int32_t n = 0;
  while (static_cast<int>(done.size()) < least && read(pipe_ends[0], &n, sizeof n) == sizeof n) done.insert(n);
  usleep(static_cast<useconds_t>(extra_ms) * 1000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
  while (read(pipe_ends[0], &n, sizeof n) == sizeof n) done.insert(n);
  close(pipe_ends[0]);
  return done;
}

TEST(CatalogCrash, KilledWhileAddingIsRebuiltWithEveryCompletedRecord) {
  testing::StartEngine();
  std::mt19937 random(2024);
  for (int round = 0; round < 4; ++round) {
    testing::TempFolder folder;
    std::set<int32_t> done = PopulateAndKill(folder, 1 + static_cast<int>(random() % 200),
                                             static_cast<int>(random() % 25));
    ASSERT_FALSE(done.empty());
    std::vector<uint8_t> data = testing::ReadBytes(folder.File("CATALOG.DAF"));
    ASSERT_GT(data.size(), 20u);
    EXPECT_EQ(data[20], 1) << "the file fileblock was left in use";

    testing::PromptLog log;
    log.answer = true;
    CatalogPrompts prompts = log.Prompts();
    prompts.rebuild_fileblock = RebuildClosedFileblock;
    Catalog catalog;
    catalog.SetPrompts(prompts);
    config::Configuration config = testing::ConfigIn(folder);
    ASSERT_TRUE(OpenCatalog(catalog, config, testing::OptionsIn(folder))) << engine::IsamError;
    EXPECT_FALSE(log.questions.empty());
    for (const std::string& q : log.questions) EXPECT_EQ(q, "Index file defective. Rebuild it?");

    // Every completed record is there; at most the one being added besides.
    std::map<int32_t, CatalogRecord> present;  // by record number
    std::set<int32_t> numbers;
    for (const auto& [key, ref] : testing::IndexEntries(catalog.files, kNameIndex)) {
      CatalogRecord record;
      ASSERT_TRUE(catalog.files.ReadRecord(ref, record));
      if (record.in_use == 0) continue;  // the statistics record's empty key
      present[ref] = record;
      numbers.insert(std::stoi(record.name.substr(1)));
    }
    for (int32_t n : done) EXPECT_TRUE(numbers.count(n)) << "record " << n << " lost";
    int32_t last = *done.rbegin();
    for (int32_t n : numbers) EXPECT_TRUE(done.count(n) || n == last + 1) << "record " << n;

    // Every index holds exactly the keys of the records (empty keys included:
    // the rebuild at open enters them).
    int64_t size_total = 0;
    for (const auto& [ref, record] : present) {
      EXPECT_TRUE(EqualRec(record, Numbered(std::stoi(record.name.substr(1))))) << record.name;
      size_total += record.size;
    }
    for (int i = 1; i <= catalog.files.index_count(); ++i) {
      std::multiset<std::pair<std::string, int32_t>> expected, actual;
      for (const auto& [ref, record] : present) expected.emplace(catalog.files.BuildKey(record, i), ref);
      expected.emplace("", kStatisticsRecordNumber);
      for (const auto& entry : testing::IndexEntries(catalog.files, i)) actual.insert(entry);
      EXPECT_EQ(actual, expected) << "index " << i;
    }
    EXPECT_EQ(catalog.files.statistics().record_count, static_cast<int32_t>(numbers.size()));
    EXPECT_EQ(catalog.files.statistics().size_total, size_total);
    EXPECT_EQ(catalog.volumes.statistics().found_count, static_cast<int32_t>(numbers.size()));
    ASSERT_TRUE(CloseCatalog(catalog));
  }
}

}  // namespace
}  // namespace vorn::catalog
