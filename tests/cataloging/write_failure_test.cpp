// Runs whose catalog files cannot grow (a full disk, injected through the
// engine's file layer): the failure is reported, nothing is removed, and
// the records left agree with their indexes and the totals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "catalog/engine/file_io.h"
#include "catalog/engine/isam.h"
#include "cataloging_test_support.h"

namespace vorn::cataloging::testing {
namespace {

// Writes that would make a file larger fail, as on a full disk; with a
// suffix given, only for files whose names end in it.
class FullDiskIo : public engine::FileIo {
 public:
  bool full = false;
  std::string only_suffix;

  int Write(int fd, std::int64_t offset, const void* data, std::size_t size) override {
    return Refused(fd, offset + static_cast<std::int64_t>(size))
               ? engine::kIsamDiskFull
               : FileIo::Write(fd, offset, data, size);
  }
  int Extend(int fd, std::int64_t offset, std::int64_t size) override {
    return Refused(fd, offset + size) ? engine::kIsamDiskFull : FileIo::Extend(fd, offset, size);
  }
  int Reserve(int fd, std::int64_t offset, std::int64_t size) override {
    return Refused(fd, offset + size) ? engine::kIsamDiskFull : FileIo::Reserve(fd, offset, size);
  }

 private:
  bool Refused(int fd, std::int64_t end) {
    struct stat st {};
    if (!full || fstat(fd, &st) != 0 || end <= st.st_size) return false;
    if (only_suffix.empty()) return true;
    char path[512];
    ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return n > 0 && std::string(path, static_cast<size_t>(n)).ends_with(only_suffix);
  }
};

class WriteFailureTest : public CatalogingTest {
 public:
  void SetUp() override {
    CatalogingTest::SetUp();
    engine::SetFileIo(&io);
  }
  void TearDown() override {
    io.full = false;
    engine::SetFileIo(nullptr);
    CatalogingTest::TearDown();
  }
  RunReport RunOnFullDisk() {
    io.full = true;
    RunReport report = Run();
    io.full = false;
    return report;
  }
  void ExpectConsistent() {
    ExpectTotalsMatchRecords(catalog);
    for (catalog::CatalogFileblock* fileblock : catalog.InOpenOrder())
      ExpectIndexesMatchRecords(*fileblock);
  }

  FullDiskIo io;
};

TEST_F(WriteFailureTest, AnUpdateOnAFullDiskIsReportedAndRemovesNothing) {
  std::string image = MapImage("disk.img");
  ASSERT_TRUE(Run().walked);
  CopyFile(FixturePath("cataloging/changed.img"), image);
  screen = FakeRunScreen();
  RunReport report = RunOnFullDisk();
  EXPECT_TRUE(report.update_mode);
  EXPECT_EQ(report.first_error, engine::kIsamDiskFull);
  EXPECT_FALSE(report.removed_inactive);
  EXPECT_TRUE(screen.Logged("box: IsamError: " + std::to_string(engine::kIsamDiskFull)));
  auto files = AllRecords(catalog.files);
  EXPECT_NE(FindRecord(files, "README.TXT", "A:\\"), nullptr);  // deleted from the disk since
  EXPECT_NE(FindRecord(files, "NOTES.TXT", "A:\\"), nullptr);   // moved since
  ExpectConsistent();
}

// The file fileblock's index cannot grow while the keys held back go in:
// the records waiting for them are taken out again.
TEST_F(WriteFailureTest, KeysThatCannotBeEnteredTakeTheirRecordsOut) {
  MapImage("disk.img");
  io.only_suffix = ".IXF";
  RunReport report = RunOnFullDisk();
  EXPECT_FALSE(report.update_mode);
  EXPECT_EQ(report.first_error, engine::kIsamDiskFull);
  EXPECT_TRUE(screen.Logged("box: IsamError: " + std::to_string(engine::kIsamDiskFull)));
  EXPECT_EQ(AllRecords(catalog.archives).size(), 3u);
  EXPECT_TRUE(AllRecords(catalog.files).empty());
  ExpectConsistent();
}

}  // namespace
}  // namespace vorn::cataloging::testing
