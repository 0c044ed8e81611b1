// Removing volumes, archives and files, and renaming volumes: what goes,
// what stays, the counters, the volume list and the progress texts.
#include "cataloging/volume_maintenance.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalog/catalog_test_support.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "viewing/viewing_test_support.h"

namespace vorn::cataloging {
namespace {

using catalog::CatalogRecord;
using catalog::RecordKind;
using catalog::testing::ArchiveRecord;
using catalog::testing::FileRecord;
using catalog::testing::MemberRecord;
using catalog::testing::VolumeRecord;
using Lines = std::vector<std::string>;

// The fixture holds three volumes. DISK1 has DOCS.ZIP twice (root and \OLD\), members A.TXT and
// B.TXT in the root, C.TXT under \OLD\, and READ.ME. DISK2 has GAME.ZIP with X.DAT, and PLAY.EXE.
// DISK3 has F1 and F2.
class VolumeMaintenance : public viewing::testing::ListCatalog {
 protected:
  void SetUp() override {
    ListCatalog::SetUp();
    disk1 = Add(VolumeRecord("DISK1"));
    docs = Add(ArchiveRecord("DOCS.ZIP", "DISK1"));
    CatalogRecord old_docs = ArchiveRecord("DOCS.ZIP", "DISK1");
    old_docs.directory = "\\OLD\\";
    Add(old_docs);
    member_a = Add(MemberRecord("A.TXT", "DOCS", 9, "DISK1"));
    Add(MemberRecord("B.TXT", "DOCS", 9, "DISK1"));
    CatalogRecord old_member = MemberRecord("C.TXT", "DOCS", 9, "DISK1");
    old_member.directory = "\\OLD\\";
    Add(old_member);
    Add(FileRecord("READ.ME", "DISK1"));
    disk2 = Add(VolumeRecord("DISK2"));
    Add(ArchiveRecord("GAME.ZIP", "DISK2"));
    Add(MemberRecord("X.DAT", "GAME", 9, "DISK2"));
    Add(FileRecord("PLAY.EXE", "DISK2"));
    disk3 = Add(VolumeRecord("DISK3"));
    Add(FileRecord("F1", "DISK3"));
    Add(FileRecord("F2", "DISK3"));
  }

  CatalogRecord Read(catalog::CatalogFileblock& fileblock, int32_t ref) {
    CatalogRecord record;
    // EXPECT rather than ASSERT, so a failed read still returns a default record and the test goes
    // on.
    EXPECT_TRUE(fileblock.ReadRecord(ref, record));
    return record;
  }

  // "VOLUME DIRECTORY NAME" of every record of a fileblock, in name order.
  static Lines Contents(catalog::CatalogFileblock& fileblock) {
    Lines lines;
    for (const auto& [key, ref] : catalog::testing::IndexEntries(fileblock, catalog::kNameIndex)) {
      CatalogRecord r;
      EXPECT_TRUE(fileblock.ReadRecord(ref, r));
      // Volume records have empty volume_name and directory, so they read as "  DISK1" (two
      // blanks, then the name).
      lines.push_back(r.volume_name + " " + r.directory + " " + r.name);
    }
    return lines;
  }

  // The names of a fileblock's records that index 4 files under a volume key.
  static Lines UnderVolume(catalog::CatalogFileblock& fileblock, const std::string& key) {
    Lines names;
    for (const auto& [found, ref] : catalog::testing::IndexEntries(fileblock, catalog::kVolumeIndex)) {
      // Index keys are upper case: a volume renamed "Backup" is found under "BACKUP".
      if (found != key) continue;
      CatalogRecord r;
      EXPECT_TRUE(fileblock.ReadRecord(ref, r));
      names.push_back(r.name);
    }
    return names;
  }

  Lines VolumeNames() {
    Lines names;
    for (const std::string& key : catalog.volume_list.names()) names.push_back(catalog::TrimSequenceLetters(key));
    return names;
  }

  BottomText Recorder() {
    // Collects each progress text; tests pass nullptr instead when the texts do not matter.
    return [this](std::string_view text) { texts.emplace_back(text); };
  }

  int32_t disk1 = 0, disk2 = 0, disk3 = 0, docs = 0, member_a = 0;
  Lines texts;
};

TEST_F(VolumeMaintenance, RemovingAVolumeRemovesItsArchivesAndFilesOnly) {
  // A reference, so stats shows the counts after each removal.
  auto& stats = catalog.files.statistics();
  const int32_t files_before = stats.record_count;
  ASSERT_TRUE(RemoveEntry(catalog, RecordKind::kVolume, disk3, Read(catalog.volumes, disk3), Recorder()));
  // The texts are padded to a common width, hence the trailing blanks.
  EXPECT_EQ(texts, (Lines{"Removing Volume  ", "Removing Archives", "Removing Files   "}));
  EXPECT_EQ(Contents(catalog.volumes), (Lines{"  DISK1", "  DISK2"}));
  EXPECT_EQ(Contents(catalog.archives).size(), 3u);
  // Minus 2: F1 and F2, DISK3's only files.
  EXPECT_EQ(stats.record_count, files_before - 2);
  EXPECT_EQ(catalog.volumes.statistics().record_count, 2);
  EXPECT_EQ(VolumeNames(), (Lines{"DISK1", "DISK2"}));

  ASSERT_TRUE(RemoveEntry(catalog, RecordKind::kVolume, disk1, Read(catalog.volumes, disk1), nullptr));
  EXPECT_EQ(Contents(catalog.archives), (Lines{"DISK2 \\ GAME.ZIP"}));
  EXPECT_EQ(Contents(catalog.files), (Lines{"DISK2 \\ PLAY.EXE", "DISK2 \\ X.DAT"}));
  EXPECT_EQ(catalog.archives.statistics().record_count, 1);
  // One archive record is left and found_count is 1, so the removed archives and their members no
  // longer count.
  EXPECT_EQ(catalog.archives.statistics().found_count, 1) << "members left in the archive counters";
  EXPECT_EQ(catalog.files.statistics().member_count, 1);

  ASSERT_TRUE(RemoveEntry(catalog, RecordKind::kVolume, disk2, Read(catalog.volumes, disk2), nullptr));
  EXPECT_TRUE(VolumeNames().empty()) << "the last volume empties the list";
  EXPECT_TRUE(Contents(catalog.files).empty());
  EXPECT_EQ(catalog.files.statistics().record_count, 0);
  EXPECT_EQ(catalog.volumes.statistics().found_count, 0);
}

TEST_F(VolumeMaintenance, RemovingAnArchiveRemovesExactlyItsMembers) {
  ASSERT_TRUE(RemoveEntry(catalog, RecordKind::kArchive, docs, Read(catalog.archives, docs), Recorder()));
  // Removing an archive reports two steps, with no volume step.
  EXPECT_EQ(texts, (Lines{"Removing Archive", "Removing Files  "}));
  EXPECT_EQ(Contents(catalog.archives), (Lines{"DISK1 \\OLD\\ DOCS.ZIP", "DISK2 \\ GAME.ZIP"}));
  // In name order: A.TXT and B.TXT are gone, while C.TXT stays with its archive in \OLD\.
  EXPECT_EQ(Contents(catalog.files), (Lines{"DISK1 \\OLD\\ C.TXT", "DISK3 \\ F1", "DISK3 \\ F2",
                                            "DISK2 \\ PLAY.EXE", "DISK1 \\ READ.ME", "DISK2 \\ X.DAT"}));
  // Two members are left: C.TXT and X.DAT.
  EXPECT_EQ(catalog.files.statistics().member_count, 2);
}

TEST_F(VolumeMaintenance, RemovingAMemberLeavesItsArchiveAndTheOtherMembers) {
  ASSERT_TRUE(RemoveEntry(catalog, RecordKind::kFile, member_a, Read(catalog.files, member_a), Recorder()));
  // Removing a single file reports no progress text.
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(Contents(catalog.archives).size(), 3u);
  EXPECT_EQ(UnderVolume(catalog.files, "DISK1"), (Lines{"B.TXT", "C.TXT", "READ.ME"}));
  // Of the four members, only A.TXT went.
  EXPECT_EQ(catalog.files.statistics().member_count, 3);
}

TEST_F(VolumeMaintenance, RenamingCarriesTheNameIntoArchivesAndFiles) {
  const auto files_before = catalog.files.statistics();
  EXPECT_EQ(RenameVolume(catalog, disk1, Read(catalog.volumes, disk1), "Backup", Recorder()),
            RenameOutcome::kRenamed);
  EXPECT_EQ(texts, (Lines{"Renaming Volume  ", "Renaming Archives", "Renaming Files   "}));
  EXPECT_EQ(Read(catalog.volumes, disk1).name, "Backup");
  // Both DOCS.ZIP records moved to the new volume key.
  EXPECT_EQ(UnderVolume(catalog.archives, "BACKUP"), (Lines{"DOCS.ZIP", "DOCS.ZIP"}));
  EXPECT_EQ(UnderVolume(catalog.files, "BACKUP"), (Lines{"A.TXT", "B.TXT", "C.TXT", "READ.ME"}));
  EXPECT_TRUE(UnderVolume(catalog.files, "DISK1").empty());
  EXPECT_EQ(UnderVolume(catalog.files, "DISK2"), (Lines{"X.DAT", "PLAY.EXE"}));
  EXPECT_EQ(VolumeNames(), (Lines{"BACKUP", "DISK2", "DISK3"}));
  EXPECT_EQ(catalog.files.statistics(), files_before) << "a rename changes no counter";

  // The renamed volume is removed whole under its new name.
  ASSERT_TRUE(RemoveEntry(catalog, RecordKind::kVolume, disk1, Read(catalog.volumes, disk1), nullptr));
  EXPECT_EQ(Contents(catalog.archives), (Lines{"DISK2 \\ GAME.ZIP"}));
}

TEST_F(VolumeMaintenance, ANameAnotherVolumeHasIsRefusedAndNothingIsRenamed) {
  const Lines archives = Contents(catalog.archives), files = Contents(catalog.files);
  // "disk2" clashes with DISK2 even in lower case, so the clash check ignores case.
  EXPECT_EQ(RenameVolume(catalog, disk1, Read(catalog.volumes, disk1), "disk2", Recorder()),
            RenameOutcome::kRefused);
  EXPECT_NE(engine::IsamError, 0);
  EXPECT_EQ(texts, (Lines{"Renaming Volume  "}));
  EXPECT_EQ(Read(catalog.volumes, disk1).name, "DISK1");
  EXPECT_EQ(Contents(catalog.archives), archives);
  EXPECT_EQ(Contents(catalog.files), files);
  EXPECT_EQ(VolumeNames(), (Lines{"DISK1", "DISK2", "DISK3"}));
}

TEST_F(VolumeMaintenance, ABlankNameIsRefusedAndOuterBlanksAreDropped) {
  const Lines files = Contents(catalog.files);
  // An empty name and an all-blank name are both refused before any progress text is shown.
  for (const char* name : {"", "   "}) {
    EXPECT_EQ(RenameVolume(catalog, disk3, Read(catalog.volumes, disk3), name, Recorder()),
              RenameOutcome::kEmptyName);
  }
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(Contents(catalog.files), files);

  // The outer blanks are trimmed, so the volume is filed under NEW.
  EXPECT_EQ(RenameVolume(catalog, disk3, Read(catalog.volumes, disk3), "  NEW ", nullptr),
            RenameOutcome::kRenamed);
  EXPECT_EQ(UnderVolume(catalog.files, "NEW"), (Lines{"F1", "F2"}));
  ASSERT_TRUE(RemoveEntry(catalog, RecordKind::kVolume, disk3, Read(catalog.volumes, disk3), nullptr));
  EXPECT_TRUE(UnderVolume(catalog.files, "NEW").empty()) << "its files went with it";
}

}  // namespace
}  // namespace vorn::cataloging
