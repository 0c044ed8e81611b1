// Label writing on image copies, checked with our reader and, when mtools
// and dosfstools are installed, with mlabel and fsck.fat.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dos/dos_errors.h"
#include "dos/drive_table.h"
#include "dos/fat_label_writer.h"
#include "dos_test_support.h"

namespace vorn::dos {
namespace {

using testing::FixturePath;
using testing::HaveTool;
using testing::RunTool;
using testing::TempDir;

// Each test works on its own copy of the fat12.img fixture in a fresh temporary folder, so writes
// never reach the fixture; an untouched copy reads back the label FIXTURE.
class LabelWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = tmp_ / "disk.img";
    std::filesystem::copy_file(FixturePath("fat12.img"), image_);
    std::vector<std::string> messages;
    // Drive A is mapped to the copy; the build messages are collected and not checked.
    drives_ = DriveTable::Build(("A=" + image_).c_str(), "/", messages);
  }
  std::string Label() {
    std::string label;
    // EXPECT rather than ASSERT lets the helper still return, with an empty label when the read
    // fails, so the caller's comparison reports the mismatch.
    EXPECT_EQ(drives_.ReadLabel('A', label), kOk);
    return label;
  }
  // What mlabel says, and that fsck.fat finds the image clean.
  void ExpectToolsAgree(const std::string& shown) {
    // GTEST_SKIP only leaves this helper, but it marks the whole test as skipped, so the checks
    // made before the call still count.
    if (!HaveTool("mlabel") || !HaveTool("fsck.fat")) GTEST_SKIP() << "mtools/dosfstools missing";
    std::string said = RunTool("MTOOLS_SKIP_CHECK=1 mlabel -s -i '" + image_ + "' ::");
    EXPECT_NE(said.find(shown), std::string::npos) << said;
    int status = -1;
    // fsck.fat -n checks the image without changing it; an exit status of 0 means it found nothing
    // to repair.
    std::string report = RunTool("fsck.fat -n '" + image_ + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << report;
  }

  TempDir tmp_;
  std::string image_;
  DriveTable drives_;
};

TEST_F(LabelWrite, ReplacesTheLabelEntryAndBootLabel) {
  // "New Label 123" has 13 characters; upper-cased and cut to the 11 a FAT label holds, it becomes
  // "NEW LABEL 1".
  ASSERT_EQ(drives_.WriteLabel('A', "New Label 123"), kOk);  // cut to 11, upper case
  EXPECT_EQ(Label(), "NEW LABEL 1");
  ExpectToolsAgree("Volume label is NEW LABEL 1");
}

TEST_F(LabelWrite, BlankLabelRemovesItThenANewOneIsCreated) {
  ASSERT_EQ(drives_.WriteLabel('A', ""), kOk);
  EXPECT_EQ(Label(), "");
  // The blank write removed the label entry, so this write has no entry to reuse and must create
  // one.
  ASSERT_EQ(drives_.WriteLabel('A', "FRESH"), kOk);  // goes into a free root slot
  EXPECT_EQ(Label(), "FRESH");
  ExpectToolsAgree("Volume label is FRESH");
}

TEST_F(LabelWrite, ReadOnlyImageIsRefused) {
  // The mode 0444 makes the copy unwritable, so the write fails and the label stays FIXTURE.
  chmod(image_.c_str(), 0444);
  EXPECT_NE(drives_.WriteLabel('A', "NOPE"), kOk);
  EXPECT_EQ(Label(), "FIXTURE");
}

TEST_F(LabelWrite, FolderDrivesRefuse) {
  std::vector<std::string> messages;
  // A folder drive over the temporary folder has no label entry or boot label to write.
  DriveTable folder = DriveTable::Build(("D=" + tmp_.Path()).c_str(), "/", messages);
  EXPECT_NE(folder.WriteLabel('D', "NOPE"), kOk);
}

TEST_F(LabelWrite, FullRootIsRefused) {
  if (!HaveTool("mkfs.fat") || !HaveTool("mcopy")) GTEST_SKIP() << "mkfs.fat/mtools missing";
  std::string img = tmp_ / "full.img";
  // 16 root slots, no label entry; fill every slot with a file.
  RunTool("mkfs.fat -C -F 12 -r 16 '" + img + "' 160 >/dev/null");
  testing::WriteFile(tmp_ / "F", "x");
  for (int i = 0; i < 16; ++i)
    RunTool("MTOOLS_SKIP_CHECK=1 mcopy -i '" + img + "' '" + (tmp_ / "F") + "' ::/F" +
            std::to_string(i) + ".TXT");
  std::vector<std::string> messages;
  DriveTable drives = DriveTable::Build(("B=" + img).c_str(), "/", messages);
  // Every root slot holds a file and none is a label entry to reuse, so the writer answers
  // kAccessDenied.
  EXPECT_EQ(drives.WriteLabel('B', "NO ROOM"), kAccessDenied);
}

TEST(LabelText, StoredForm) {
  // The stored form is upper case, padded with spaces to 11: "abc" becomes "ABC" plus 8 spaces,
  // and the 12 characters of "twelve chars" lose their last one.
  EXPECT_EQ(StoredLabel("abc"), "ABC        ");
  EXPECT_EQ(StoredLabel("twelve chars"), "TWELVE CHAR");
}

}  // namespace
}  // namespace vorn::dos
