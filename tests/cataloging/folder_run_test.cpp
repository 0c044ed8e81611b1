// Cataloging runs over host folders: aliases that match again on the next
// run, trees deeper than a DOS path, folders that cannot be read, and how a
// key ends the walk.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/archive_type.h"
#include "catalog/keys.h"
#include "cataloging/directory_walk.h"
#include "cataloging_test_support.h"

namespace vorn::cataloging::testing {
namespace {

using catalog::CatalogRecord;

void MakeDirectory(const std::string& path) { std::filesystem::create_directories(path); }

// While it lives, permission bits bind this process even when it runs as
// the superuser (the capabilities that override them are switched off).
class PermissionsApply {
 public:
  PermissionsApply() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2];
    std::memcpy(lowered, saved_, sizeof lowered);
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~PermissionsApply() {
    if (lowered_) syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

class FolderRunTest : public CatalogingTest {
 public:
  // A folder drive D: on a fresh folder, catalogued under the name FOLDER.
  std::string MapFolder() {
    std::string root = folder / "disk";
    MakeDirectory(root);
    MapDrive('D', root);
    screen.dialog = [](CatalogDialogValues& values) {
      values.volume_name = "";
      values.alias_name = "FOLDER";
      return CatalogDialogEnd::kStart;
    };
    return root;
  }

  // Every record of the three fileblocks with its number, as text.
  std::vector<std::string> Snapshot() {
    std::vector<std::string> lines;
    for (catalog::CatalogFileblock* fileblock : catalog.InOpenOrder()) {
      for (const StoredRecord& stored : AllRecords(*fileblock)) {
        catalog::RecordImage image;
        int length = catalog::EncodeRecord(stored.record, image);
        lines.push_back(std::to_string(stored.ref) + ":" +
                        std::string(image.begin(), image.begin() + length));
      }
    }
    return lines;
  }
};

TEST_F(FolderRunTest, ASecondRunOverAnUnchangedFolderChangesNoRecord) {
  std::string root = MapFolder();
  MakeDirectory(root + "/Long Folder Name/deeper still");
  MakeDirectory(root + "/.config");
  WriteFile(root + "/read me.txt", "text");
  WriteFile(root + "/Makefile", "all:");
  WriteFile(root + "/.hidden", "x");
  WriteFile(root + "/.config/settings", "x");
  WriteFile(root + "/Long Folder Name/a file with a long name.text", "inside");
  WriteFile(root + "/Long Folder Name/deeper still/x.c", "int x;");
  CopyFile(FixturePath("archives/zip_plain.zip"), root + "/docs.zip");
  std::filesystem::create_symlink("Makefile", root + "/link");
  std::filesystem::create_directory_symlink("Long Folder Name", root + "/dirlink");

  RunReport first = Run(false);
  ASSERT_TRUE(first.walked);
  EXPECT_TRUE(first.walk.Complete());
  // A folder has no label entry: the volume's date and time are unknown
  // (the lists show blanks for both).
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].record.date, -1);
  EXPECT_EQ(volumes[0].record.time, -1);
  auto files = AllRecords(catalog.files);
  // Valid names keep their case; others get aliases; hidden entries and
  // links are left out.
  EXPECT_NE(FindRecord(files, "Makefile", "D:\\"), nullptr);
  EXPECT_EQ(FindRecord(files, ".hidden"), nullptr);
  EXPECT_EQ(FindRecord(files, "settings"), nullptr);
  EXPECT_EQ(FindRecord(files, "link"), nullptr);
  // 5 files, reached once each (the linked folder is not entered), and the
  // two members of docs.zip, which is an archive whatever the case of its name.
  EXPECT_EQ(files.size(), 6u);
  auto archives = AllRecords(catalog.archives);
  ASSERT_EQ(archives.size(), 1u);
  EXPECT_EQ(archives[0].record.name, "docs.zip");
  EXPECT_EQ(archives[0].record.archive_name, "docs");
  EXPECT_EQ(archives[0].record.archive_type, base::ArchiveCode(base::ArchiveType::kZip));
  const CatalogRecord* member = FindMember(files, "DATA.TXT", "docs");
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->archive_type, base::ArchiveCode(base::ArchiveType::kZip));

  std::vector<std::string> before = Snapshot();
  screen = FakeRunScreen();
  screen.dialog = [](CatalogDialogValues& values) {
    values.alias_name = "FOLDER";
    return CatalogDialogEnd::kStart;
  };
  RunReport second = Run(false);
  EXPECT_TRUE(second.update_mode);
  EXPECT_TRUE(second.removed_inactive);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(catalog.files.UsedKeys(catalog::kUpdateIndex), 0);
}

TEST_F(FolderRunTest, FoldersDeeperThanADosPathAreWalked) {
  std::string root = MapFolder();
  std::string path = root;
  std::string dos = "D:\\";
  for (int level = 0; level < 10; ++level) {
    std::string name = "LEVEL" + std::to_string(100 + level);
    path += "/" + name;
    dos += name + "\\";
  }
  MakeDirectory(path);
  WriteFile(path + "/BOTTOM.TXT", "found");
  ASSERT_GT(dos.size(), 79u);
  RunReport report = Run(false);
  EXPECT_TRUE(report.walk.Complete());
  auto files = AllRecords(catalog.files);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].record.name, "BOTTOM.TXT");
  EXPECT_EQ(files[0].record.directory, dos.substr(0, 36));
}

TEST_F(FolderRunTest, AFolderThatCannotBeReadIsCountedAndNothingIsRemoved) {
  std::string root = MapFolder();
  MakeDirectory(root + "/open");
  MakeDirectory(root + "/closed/inner");
  WriteFile(root + "/open/A.TXT", "a");
  WriteFile(root + "/closed/B.TXT", "b");
  WriteFile(root + "/GONE.TXT", "soon gone");
  ASSERT_TRUE(Run(false).walked);
  ASSERT_EQ(AllRecords(catalog.files).size(), 3u);

  std::filesystem::remove(root + "/GONE.TXT");
  chmod((root + "/closed").c_str(), 0);
  screen = FakeRunScreen();
  screen.dialog = [](CatalogDialogValues& values) {
    values.alias_name = "FOLDER";
    return CatalogDialogEnd::kStart;
  };
  RunReport report;
  {
    PermissionsApply apply;
    int probe = open((root + "/closed").c_str(), O_RDONLY | O_DIRECTORY);
    if (probe >= 0) {
      close(probe);
      chmod((root + "/closed").c_str(), 0755);
      GTEST_SKIP() << "permissions do not apply to this process";
    }
    report = Run(false);
  }
  chmod((root + "/closed").c_str(), 0755);
  EXPECT_TRUE(report.update_mode);
  EXPECT_EQ(report.walk.unreadable, 1);
  EXPECT_FALSE(report.removed_inactive);
  EXPECT_TRUE(screen.Logged("box: " + UnreadableMessage(1)));
  auto files = AllRecords(catalog.files);
  EXPECT_NE(FindRecord(files, "B.TXT"), nullptr);
  EXPECT_NE(FindRecord(files, "GONE.TXT"), nullptr);
}

TEST_F(FolderRunTest, AKeyEndsEveryDirectoryLoopAfterItsFirstEntry) {
  std::string root = MapFolder();
  MakeDirectory(root + "/D1/SUB");
  MakeDirectory(root + "/D2");
  WriteFile(root + "/D1/X.TXT", "x");
  WriteFile(root + "/D1/Y.TXT", "y");
  WriteFile(root + "/D1/SUB/Z.TXT", "z");
  WriteFile(root + "/D2/W.TXT", "w");
  std::vector<std::string> seen;
  int asked = 0;
  DirectoryWalk walk(
      drives, [&](const dos::DirEntry& e, const std::string& dir) { seen.push_back(dir + e.name); },
      [&] { return ++asked >= 1; });
  WalkOutcome outcome = walk.Run('D');
  // The root has no files; its first subdirectory D1 gives its first file,
  // D1's subdirectory loop stops at ".", and the root's loop after D1.
  EXPECT_EQ(seen, (std::vector<std::string>{"D:\\D1\\X.TXT"}));
  EXPECT_TRUE(outcome.aborted);
  EXPECT_FALSE(outcome.Complete());
}

}  // namespace
}  // namespace vorn::cataloging::testing
