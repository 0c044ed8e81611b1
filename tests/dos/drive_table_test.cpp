// VORN_DRIVES, the default C: drive, current directories and readiness.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dos/dir_search.h"
#include "dos/dos_errors.h"
#include "dos/drive_table.h"
#include "dos_test_support.h"

namespace vorn::dos {
namespace {

using testing::FixturePath;
using testing::TempDir;

TEST(DriveTable, ParsesMappingsAndReportsBadOnes) {
  TempDir tmp;
  std::vector<std::string> messages;
  std::string mappings = "a=" + FixturePath("fat12.img") + "; d = " + tmp.Path() +
                     "/ ;E=/no/such/place;junk;;7=/tmp";
  // Entries are split on ';'. Blanks around the letter and '=' are ignored, a trailing '/' is
  // dropped and lower-case letters are accepted. Empty entries are silent, while an entry without
  // '=' or with a non-letter drive is reported. The second argument becomes C:, and a mapping to a
  // missing path is kept but reported.
  DriveTable drives = DriveTable::Build(mappings.c_str(), "/", messages);
  EXPECT_EQ(drives.MappedLetters(), "ACDE");
  EXPECT_EQ(drives.HostPath('d'), tmp.Path());
  EXPECT_EQ(drives.HostPath('C'), "/");
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "Drive E: is mapped to /no/such/place, which does not exist");
  EXPECT_NE(messages[1].find("\"junk\""), std::string::npos);
  EXPECT_NE(messages[2].find("\"7=/tmp\""), std::string::npos);

  EXPECT_TRUE(drives.DriveReady('A'));
  EXPECT_TRUE(drives.DriveReady('D'));
  EXPECT_FALSE(drives.DriveReady('E'));  // mapped, missing
  EXPECT_TRUE(drives.DriveReady('Q'));   // no mapping: the free-space call says invalid
  DiskFree free;
  // An unmapped letter gives kInvalidDrive, while a mapped but missing path gives kNotReady.
  EXPECT_EQ(drives.GetFree('Q', free), kInvalidDrive);
  EXPECT_EQ(drives.GetFree('E', free), kNotReady);
}

// A letter mapped twice is reported (the last mapping is used), and paths
// and entries are quoted printable: a line end or escape in them cannot
// break the message line.
TEST(DriveTable, RepeatedLettersAndUnprintablePathsAreReported) {
  TempDir tmp;
  std::vector<std::string> messages;
  std::string mappings = "D=/first;d=" + tmp.Path() + ";F=/no/such\nplace\x1b[2J;\x01=x";
  DriveTable drives = DriveTable::Build(mappings.c_str(), "/", messages);
  EXPECT_EQ(drives.HostPath('D'), tmp.Path());
  // Each report comes as its entry is read, so D's missing-path message comes before the duplicate
  // notice. Unprintable bytes appear as \xHH with upper-case hex.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Drive D: is mapped to /first, which does not exist",
                          "VORN_DRIVES: drive D: is mapped more than once; the last mapping is used",
                          "Drive F: is mapped to /no/such\\x0Aplace\\x1B[2J, which does not exist",
                          "VORN_DRIVES: cannot use the entry \"\\x01=x\" (write X=/path)"}));
}

TEST(DriveTable, ImageThatIsNoFatIsNotReady) {
  TempDir tmp;
  testing::WriteFile(tmp / "junk.img", std::string(4096, 'x'));
  std::vector<std::string> messages;
  DriveTable drives = DriveTable::Build(("A=" + tmp / "junk.img").c_str(), "/", messages);
  EXPECT_FALSE(drives.DriveReady('A'));
  int rc = 0;
  // A 4096-byte file of one repeated character holds no FAT volume, so the search reports
  // kNotReady.
  testing::SearchNames(drives, "A:\\*.*", 0x20, &rc);
  EXPECT_EQ(rc, kNotReady);
}

TEST(DriveTable, DefaultCurrentDirectoryIsTheProcessDirectory) {
  TempDir tmp;
  mkdir((tmp / "Some Dir").c_str(), 0755);
  std::vector<std::string> messages;
  // With no mapping text, C: is the current drive and its directory is found from the given host
  // folder.
  DriveTable drives = DriveTable::Build(nullptr, tmp / "Some Dir", messages);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(drives.CurrentDrive(), 'C');
  DirPath cwd = drives.CurrentDirectory('C');
  ASSERT_GE(cwd.size(), 2u);
  // The host folder lies under /tmp, so the path has at least two parts. 'Some Dir' holds a blank,
  // which a short name cannot, so the last part must be something other than 'Some Dir'.
  EXPECT_NE(cwd.back(), "Some Dir");  // shown by its alias
  // A relative search runs in it.
  testing::WriteFile(tmp / "Some Dir/FILE.TXT", "x");
  // Attribute 0x20 returns only the plain file, found in C:'s current directory.
  EXPECT_EQ(testing::SearchNames(drives, "*.*", 0x20), std::vector<std::string>{"FILE.TXT"});
}

TEST(DriveTable, ChangeDirectoryPerDriveAndBack) {
  std::vector<std::string> messages;
  DriveTable drives = DriveTable::Build(("A=" + FixturePath("fat12.img")).c_str(), "/", messages);
  // The path is matched without regard to case, while CurrentDirectory returns the names as the
  // image stores them.
  EXPECT_EQ(drives.ChangeDirectory("a:\\util\\deep"), kOk);
  EXPECT_EQ(drives.CurrentDirectory('A'), (DirPath{"UTIL", "DEEP"}));  // names as stored
  EXPECT_EQ(drives.CurrentDrive(), 'C');  // changing A:'s directory does not switch drives
  // Naming a file or a missing name as the target gives kPathNotFound.
  EXPECT_EQ(drives.ChangeDirectory("A:\\README.TXT"), kPathNotFound);
  EXPECT_EQ(drives.ChangeDirectory("A:\\NOWHERE"), kPathNotFound);
  EXPECT_EQ(drives.SetCurrentDrive('a'), kOk);
  // With A: current, the relative mask searches A:'s directory UTIL\DEEP.
  EXPECT_EQ(testing::SearchNames(drives, "*.TXT", 0x20), std::vector<std::string>{"NOTE.TXT"});
  // '..' resolves against the current drive A:.
  EXPECT_EQ(drives.ChangeDirectory(".."), kOk);
  EXPECT_EQ(drives.CurrentDirectory('A'), DirPath{"UTIL"});
  EXPECT_EQ(drives.SetCurrentDrive('M'), kInvalidDrive);
}

TEST(DriveTable, ARepointedLinkShowsTheOtherDiskette) {
  TempDir tmp;
  std::filesystem::copy_file(FixturePath("fat12.img"), tmp / "second.img");
  std::string link = tmp / "drive-a";
  ASSERT_EQ(symlink(FixturePath("fat12.img").c_str(), link.c_str()), 0);
  std::vector<std::string> messages;
  DriveTable drives = DriveTable::Build(("A=" + link).c_str(), "/", messages);
  {
    // The writer's table ends with this block, before A: reads anything.
    DriveTable writer = DriveTable::Build(("B=" + tmp / "second.img").c_str(), "/", messages);
    ASSERT_EQ(writer.WriteLabel('B', "SECOND"), kOk);
  }
  std::string label;
  ASSERT_EQ(drives.ReadLabel('A', label), kOk);
  EXPECT_EQ(label, "FIXTURE");
  unlink(link.c_str());
  // After the link is repointed, the same table reads the second image. So A: follows the link's
  // current target rather than the image it saw first.
  ASSERT_EQ(symlink((tmp / "second.img").c_str(), link.c_str()), 0);
  ASSERT_EQ(drives.ReadLabel('A', label), kOk);
  EXPECT_EQ(label, "SECOND");
}

}  // namespace
}  // namespace vorn::dos
