// FAT16 and FAT32 images made at test time with mkfs.fat and mtools (too big
// to keep in the repository), compared with mdir, minfo, mlabel and fsck.fat.
#include <gtest/gtest.h>

#include "dos/dos_errors.h"
#include "dos/drive_table.h"
#include "dos/read_only_file.h"
#include "dos_test_support.h"

namespace vorn::dos {
namespace {

using testing::HaveTool;
using testing::RunTool;

// The FAT width passed to mkfs.fat -F, and the image size in KiB that it is given.
struct Kind {
  const char* fat;
  const char* kib;  // image size
};

class GeneratedImage : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body when any tool is missing.
    for (const char* tool : {"mkfs.fat", "mcopy", "mmd", "mdir", "mattrib", "minfo", "fsck.fat"})
      if (!HaveTool(tool)) GTEST_SKIP() << tool << " missing";
    image_ = tmp_ / "disk.img";
    std::string i = " -i '" + image_ + "' ";
    // -C creates an image file of the given size, with GENERATED as the volume label.
    Run("mkfs.fat -C -F " + std::string(GetParam().fat) + " -n GENERATED '" + image_ + "' " +
        GetParam().kib + " >/dev/null");
    testing::WriteFile(tmp_ / "a", std::string(70000, 'a'));
    testing::WriteFile(tmp_ / "b", "bee");
    // mcopy -m keeps this modification time, so BIG.DAT carries a set date into the listing
    // comparison.
    Run("touch -d '2003-04-05 06:07:08' '" + (tmp_ / "a") + "'");
    Run("mmd" + i + "::/DIR1 ::/DIR1/SUB ::/DIR2");
    // At 70000 bytes, BIG.DAT spans many clusters.
    Run("mcopy -m" + i + "'" + (tmp_ / "a") + "' ::/BIG.DAT");
    Run("mcopy -m" + i + "'" + (tmp_ / "b") + "' ::/DIR1/SUB/B.TXT");
    // The long name needs a generated alias, which the listing check compares with mdir's.
    Run("mcopy -m" + i + "'" + (tmp_ / "b") + "' '::/DIR2/a long name.txt'");
    // B.TXT, a level down, is hidden and system, so the 0x37 search must still return it.
    Run("mattrib" + i + "+h +s ::/DIR1/SUB/B.TXT");
    std::vector<std::string> messages;
    // The table is built after all mtools changes, so it sees the finished image.
    drives_ = DriveTable::Build(("A=" + image_).c_str(), "/", messages);
  }
  std::string Run(const std::string& command) {
    // MTOOLS_SKIP_CHECK=1 turns off mtools' sanity checks on the image for each command.
    return RunTool("MTOOLS_SKIP_CHECK=1 " + command);
  }

  testing::TempDir tmp_;
  std::string image_;
  DriveTable drives_;
};

TEST_P(GeneratedImage, MatchesMtools) {
  std::string i = " -i '" + image_ + "' ";
  testing::ExpectListingMatchesMtools(drives_, 'A', Run("mdir -a -/" + i + "::/"),
                                      Run("mattrib -/" + i + "::/"));
  std::string label;
  ASSERT_EQ(drives_.ReadLabel('A', label), kOk);
  EXPECT_EQ(label, "GENERATED");

  DiskFree free;
  ASSERT_EQ(drives_.GetFree('A', free), kOk);
  std::string minfo = Run("minfo" + i);
  // The free-space figures must agree with minfo's sector and cluster sizes and with the free
  // bytes that mdir reports.
  EXPECT_EQ(long{free.bytes_per_sector}, testing::MinfoValue(minfo, "sector size"));
  EXPECT_EQ(long{free.sectors_per_cluster}, testing::MinfoValue(minfo, "cluster size"));
  EXPECT_EQ(free.FreeBytes(), testing::MdirBytesFree(Run("mdir" + i + "::/")));

  ReadOnlyFile file;
  ASSERT_EQ(file.Open(drives_, "A:\\BIG.DAT"), kOk);
  std::string content(70000, '\0');
  uint32_t got = 0;
  // One read of the full size crosses every cluster boundary of the file.
  ASSERT_EQ(file.ReadAt(0, content.data(), 70000, got), kOk);
  EXPECT_EQ(got, 70000u);
  EXPECT_EQ(content, std::string(70000, 'a'));
}

TEST_P(GeneratedImage, LabelWriteKeepsTheImageClean) {
  ASSERT_EQ(drives_.WriteLabel('A', "RENAMED"), kOk);
  EXPECT_NE(Run("mlabel -s -i '" + image_ + "' ::").find("Volume label is RENAMED"),
            std::string::npos);
  int status = -1;
  // -n checks without changing the image, and status 0 means fsck.fat found nothing to repair.
  std::string report = RunTool("fsck.fat -n '" + image_ + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Fat, GeneratedImage,
                         ::testing::Values(Kind{"16", "16384"}, Kind{"32", "34000"}),
                         [](const auto& info) { return std::string("Fat") + info.param.fat; });

}  // namespace
}  // namespace vorn::dos
