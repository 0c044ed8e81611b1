// Folder drives on temporary folders: DOS names and aliases, attributes,
// links, size and time-stamp limits.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "base/text.h"
#include "dos/dir_search.h"
#include "dos/dos_errors.h"
#include "dos/drive_table.h"
#include "dos/folder_drive.h"
#include "dos/short_names.h"
#include "dos/read_only_file.h"
#include "dos_test_support.h"

namespace vorn::dos {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Builds a table with one folder drive D over the given path.
DriveTable FolderDrives(const std::string& path) {
  std::vector<std::string> messages;
  return DriveTable::Build(("D=" + path).c_str(), "/", messages);
}

// Host name -> DOS name of every entry of a folder's root.
std::map<std::string, std::string> DosNames(const std::vector<std::string>& host_names,
                                            const std::vector<std::string>& creation_order) {
  // Files are created in creation_order so a test can vary the order; host_names gives the
  // expected set, and every file holds "x".
  TempDir tmp;
  for (const std::string& name : creation_order) WriteFile(tmp / name, "x");
  FolderDrive drive(tmp.Path());
  DirListing listing;
  // An empty path lists the drive's root.
  EXPECT_EQ(drive.ListDirectory({}, listing), kOk);
  std::map<std::string, std::string> out;
  // Entries come sorted by host name.
  std::vector<std::string> sorted = host_names;
  // Pairing by index relies on the listing using the same byte order as std::sort; if the counts
  // differ, only the shorter length is paired and the size check fails.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(listing.entries.size(), sorted.size());
  for (size_t i = 0; i < sorted.size() && i < listing.entries.size(); ++i)
    out[sorted[i]] = listing.entries[i].name;
  return out;
}

TEST(FolderDrive, AliasesAreStableAcrossRunsAndCreationOrders) {
  // README.TXT and readme.txt differ only in case, and the two "a long name" files would shorten
  // to the same base, so these names force the alias rules to settle clashes.
  std::vector<std::string> names = {"README.TXT", "readme.txt", "Makefile", "a long name.html",
                                    "a long name.htm", "archive.tar.gz", ".hidden", "x+y.c"};
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  // Two runs in the same order and one in reverse must give equal maps, so an alias depends
  // neither on creation order nor on the run.
  auto first = DosNames(names, names);
  EXPECT_EQ(first, DosNames(names, reversed));
  EXPECT_EQ(first, DosNames(names, names));
  EXPECT_EQ(first["README.TXT"], "README.TXT");   // valid names kept, case kept
  EXPECT_EQ(first["Makefile"], "Makefile");
  // Every other name: up to three characters, '~', four hex digits, extension.
  EXPECT_NE(first["readme.txt"], "readme.txt");  // would clash with README.TXT
  for (const char* aliased : {"readme.txt", "a long name.html", "a long name.htm",
                              "archive.tar.gz", ".hidden", "x+y.c"}) {
    const std::string& alias = first[aliased];
    EXPECT_TRUE(IsValidShortName(alias)) << aliased << " -> " << alias;
    EXPECT_NE(alias.find('~'), std::string::npos) << alias;
  }
  // The .html extension is cut to the three characters DOS allows, ".HTM".
  EXPECT_EQ(first["a long name.html"].substr(first["a long name.html"].size() - 4), ".HTM");
  // For "archive.tar.gz" the alias is "ARC", '~', four hex digits at positions 4 to 7, then the
  // extension after the last dot, ".GZ", starting at position 8.
  EXPECT_EQ(first["archive.tar.gz"].substr(0, 4), "ARC~");
  EXPECT_EQ(first["archive.tar.gz"].substr(8), ".GZ");
  std::vector<std::string> all;
  // Names are upper-cased before comparing because DOS matches names without regard to case; two
  // aliases differing only in case would clash.
  for (const auto& [host, dos] : first) all.push_back(base::AsciiUpper(dos));
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "aliases must be unique";
}

TEST(FolderDrive, AnAliasDoesNotMoveWhenOtherFilesArrive) {
  auto before = DosNames({"some long name.txt"}, {"some long name.txt"});
  // The added files include "0 first.txt", which sorts first, and "some long other.txt", which
  // shares the "SOM" start, yet the first file's alias must not change.
  auto after = DosNames({"some long name.txt", "some long other.txt", "0 first.txt"},
                        {"some long other.txt", "0 first.txt", "some long name.txt"});
  EXPECT_EQ(before["some long name.txt"], after["some long name.txt"]);
}

TEST(FolderDrive, NamesCp437CannotShowBecomeUnderscores) {
  // Latin-1 bytes are not UTF-8; a CJK character has no CP437 glyph;
  // a UTF-8 e-acute has one and the name stays valid.
  auto names = DosNames({"caf\xE9.txt", "\xE6\x97\xA5.txt", "caf\xC3\xA9.txt"},
                        {"caf\xE9.txt", "\xE6\x97\xA5.txt", "caf\xC3\xA9.txt"});
  // The UTF-8 e-acute maps to CP437 byte 0x82, and since the result is a valid short name it keeps
  // its lower case.
  EXPECT_EQ(names["caf\xC3\xA9.txt"], "caf\x82.txt");
  // The lone Latin-1 byte becomes '_', which makes the name invalid, so it is aliased from its
  // first three characters, "CAF".
  EXPECT_EQ(names["caf\xE9.txt"].substr(0, 4), "CAF~");
  // The three-byte CJK character becomes a single '_', so the alias base is just "_".
  EXPECT_EQ(names["\xE6\x97\xA5.txt"].substr(0, 2), "_~");
  // No DOS name may contain a control byte below 0x20.
  for (const auto& [host, dos] : names)
    for (char c : dos) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << dos;
}

TEST(FolderDrive, AttributesLinksAndDotEntries) {
  TempDir tmp;
  mkdir((tmp / "sub").c_str(), 0755);
  mkdir((tmp / ".git").c_str(), 0755);
  WriteFile(tmp / "plain.txt", "12345");
  WriteFile(tmp / ".profile", "x");
  WriteFile(tmp / "locked.txt", "x");
  chmod((tmp / "locked.txt").c_str(), 0444);
  // Following this link would recurse without end.
  symlink(".", (tmp / "loop").c_str());           // a link back to its own folder
  symlink("plain.txt", (tmp / "link.txt").c_str());
  mkfifo((tmp / "pipe").c_str(), 0644);
  DriveTable drives = FolderDrives(tmp.Path());

  std::map<std::string, uint8_t> attrs;
  DirSearch search;
  // With 0x3F the results include the hidden and system entries that the 0x30 search below leaves
  // out.
  for (int rc = search.First(drives, "D:\\*.*", 0x3F); rc == kOk; rc = search.Next())
    attrs[search.Found().name] = search.Found().attr;
  EXPECT_EQ(attrs["sub"], kAttrDirectory);
  EXPECT_EQ(attrs["plain.txt"], kAttrArchive);
  EXPECT_EQ(attrs["locked.txt"], kAttrArchive | kAttrReadOnly);
  // Links and the FIFO all report kAttrSystem whatever they point to.
  EXPECT_EQ(attrs["loop"], kAttrSystem);
  EXPECT_EQ(attrs["link.txt"], kAttrSystem);
  EXPECT_EQ(attrs["pipe"], kAttrSystem);
  // Dot-names become aliases, so the hidden folder and file are found by their attribute rather
  // than by name.
  bool hidden_dir = false, hidden_file = false;
  for (const auto& [name, attr] : attrs) {
    if (attr == (kAttrDirectory | kAttrHidden)) hidden_dir = true;
    if (attr == (kAttrArchive | kAttrHidden)) hidden_file = true;
  }
  EXPECT_TRUE(hidden_dir && hidden_file);

  // The walk's searches see neither links nor dot-entries; links are not entered.
  EXPECT_EQ(testing::SearchNames(drives, "D:\\*.*", 0x30),
            (std::vector<std::string>{"locked.txt", "plain.txt", "sub"}));
  int rc = 0;
  // The loop link is not entered, so a search through it reports kPathNotFound.
  testing::SearchNames(drives, "D:\\loop\\*.*", 0x30, &rc);
  EXPECT_EQ(rc, kPathNotFound);
  // The empty subfolder yields only its "." and ".." entries.
  EXPECT_EQ(testing::SearchNames(drives, "D:\\sub\\*.*", 0x10),
            (std::vector<std::string>{".", ".."}));
  ReadOnlyFile file;
  // The link and the FIFO cannot be opened for reading, though they appear in listings.
  EXPECT_EQ(file.Open(drives, "D:\\link.txt"), kAccessDenied);
  EXPECT_EQ(file.Open(drives, "D:\\pipe"), kAccessDenied);
  // The upper-case name opens plain.txt, because matching ignores case.
  ASSERT_EQ(file.Open(drives, "D:\\PLAIN.TXT"), kOk);
  char buffer[8];
  uint32_t got = 0;
  // The request asks for 8 bytes from offset 1 of a 5-byte file; a short read of 4 bytes, "2345",
  // is still kOk.
  EXPECT_EQ(file.ReadAt(1, buffer, 8, got), kOk);
  EXPECT_EQ(std::string(buffer, got), "2345");
}

TEST(FolderDrive, HugeFileSizeIsCappedAndStampsClamped) {
  TempDir tmp;
  int fd = open((tmp / "huge.bin").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // ftruncate makes a sparse file, so no 3 GiB are actually written to the disk.
  ASSERT_EQ(ftruncate(fd, 3LL << 30), 0);  // sparse 3 GiB
  close(fd);
  WriteFile(tmp / "old.txt", "x");
  WriteFile(tmp / "new.txt", "x");
  // Index 0 is the access time and index 1 the modification time, as utimensat expects; only the
  // modification time is checked.
  struct timespec old_times[2] = {{0, 0}, {315532799, 0}};    // 1979-12-31 23:59:59 UTC
  struct timespec new_times[2] = {{0, 0}, {4386355200, 0}};   // 2109
  utimensat(AT_FDCWD, (tmp / "old.txt").c_str(), old_times, 0);
  utimensat(AT_FDCWD, (tmp / "new.txt").c_str(), new_times, 0);
  DriveTable drives = FolderDrives(tmp.Path());
  std::map<std::string, DirEntry> found;
  DirSearch search;
  for (int rc = search.First(drives, "D:\\*.*", 0x20); rc == kOk; rc = search.Next())
    found[search.Found().name] = search.Found();
  // 3 GiB does not fit a signed 32-bit size, so the size is capped at 2^31-1 = 2147483647.
  EXPECT_EQ(found["huge.bin"].size, 2147483647u);
  // One second before 1980 is clamped to the earliest DOS date; a day of slack allows for the
  // local time zone.
  EXPECT_GE(found["old.txt"].stamp.date, PackDosDate(1980, 1, 1));
  EXPECT_LE(found["old.txt"].stamp.date, PackDosDate(1980, 1, 2));
  // A time past the last DOS date clamps to 2107-12-31 23:59:58, the last time DOS can store with
  // its two-second resolution.
  EXPECT_EQ(found["new.txt"].stamp, (DosStamp{PackDosDate(2107, 12, 31), PackDosTime(23, 59, 58)}));
  ReadOnlyFile file;
  ASSERT_EQ(file.Open(drives, "D:\\HUGE.BIN"), kOk);
  EXPECT_EQ(file.Size(), 2147483647u);
}

TEST(FolderDrive, FreeSpaceStaysBelowTwoGiB) {
  TempDir tmp;
  DriveTable drives = FolderDrives(tmp.Path());
  DiskFree free;
  ASSERT_EQ(drives.GetFree('D', free), kOk);
  EXPECT_EQ(free.bytes_per_sector, 512u);
  EXPECT_GT(free.total_clusters, 0u);
  EXPECT_LE(free.free_clusters, free.total_clusters);
  // However large the host disk is, clusters times cluster size stays below 2^31 bytes.
  EXPECT_LT(uint64_t{free.total_clusters} * free.BytesPerCluster(), 1ull << 31);
}

TEST(FolderDrive, NestedPathsByAlias) {
  TempDir tmp;
  mkdir((tmp / "Long Folder Name").c_str(), 0755);
  WriteFile(tmp / "Long Folder Name/inner file.text", "inside");
  DriveTable drives = FolderDrives(tmp.Path());
  // The folder's alias is not known in advance, so it is found by a search and reused in the paths
  // below.
  auto dirs = testing::SearchNames(drives, "D:\\*.*", 0x10);
  ASSERT_EQ(dirs.size(), 1u);
  auto files = testing::SearchNames(drives, "D:\\" + dirs[0] + "\\*.*", 0x20);
  ASSERT_EQ(files.size(), 1u);
  ReadOnlyFile file;
  // A lower-case drive letter is accepted too.
  ASSERT_EQ(file.Open(drives, "d:\\" + dirs[0] + "\\" + files[0]), kOk);
  EXPECT_EQ(file.Size(), 6u);
}

TEST(FolderDrive, HeldListingsServeAWalkAndAreForgottenAfterIt) {
  TempDir tmp;
  mkdir((tmp / "Long Folder Name").c_str(), 0755);
  WriteFile(tmp / "Long Folder Name/first file.text", "1");
  DriveTable drives = FolderDrives(tmp.Path());
  std::string dir;
  {
    // While the hold lives, searches on D reuse the listings already made instead of reading the
    // folder again.
    ListingHold hold(drives, 'D');
    auto dirs = testing::SearchNames(drives, "D:\\*.*", 0x10);
    ASSERT_EQ(dirs.size(), 1u);
    dir = "D:\\" + dirs[0] + "\\";
    EXPECT_EQ(testing::SearchNames(drives, dir + "*.*", 0x20).size(), 1u);
    // Paths below a held folder resolve through it, files open by alias.
    ReadOnlyFile file;
    EXPECT_EQ(file.Open(drives, dir + testing::SearchNames(drives, dir + "*.*", 0x20)[0]), kOk);
    // This file arrives while the hold is still alive; it is only checked after the hold has
    // ended.
    WriteFile(tmp / "Long Folder Name/second file.text", "2");
  }
  // A search after the hold sees the folder as it is now.
  EXPECT_EQ(testing::SearchNames(drives, dir + "*.*", 0x20).size(), 2u);
  // Without a hold every search does.
  WriteFile(tmp / "Long Folder Name/third file.text", "3");
  // With no hold active, the third file shows at once, giving a count of 3.
  EXPECT_EQ(testing::SearchNames(drives, dir + "*.*", 0x20).size(), 3u);
}

}  // namespace
}  // namespace vorn::dos
