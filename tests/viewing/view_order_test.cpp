// The list order: the Order command's steps and the orders the letters give
// the viewer's walk over the user index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog_test_support.h"
#include "catalog/keys.h"
#include "viewing/view_order.h"
#include "viewing_test_support.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::testing::FileRecord;
using catalog::testing::VolumeRecord;
using Lines = std::vector<std::string>;

// Shown lists records in user-index order. Order applies the letters, asserts that ApplySequence
// succeeds, and counts each settings write it reports through the callback.
class ViewOrder : public testing::ListCatalog {
 protected:
  // "VOLUME DIRECTORY NAME" of each record the viewer shows, in order.
  Lines Shown(catalog::CatalogFileblock& fileblock) {
    Lines lines;
    for (const CatalogRecord& r : UserIndexRecords(fileblock))
      lines.push_back(r.volume_name + " " + r.directory + " " + r.name);
    return lines;
  }
  void Order(catalog::CatalogFileblock& fileblock, const std::string& letters) {
    ASSERT_TRUE(ApplySequence(fileblock, letters, [this] { ++writes; }));
  }
  int writes = 0;
};

TEST_F(ViewOrder, VolumeThenNameOnFilesAndNameAloneOnVolumes) {
  Add(FileRecord("A", "DISK2"));
  Add(FileRecord("B", "DISK1"));
  Add(FileRecord("A", "DISK1"));
  Order(catalog.files, "VN");
  // "VN" on files sorts by volume first, then by name within each volume.
  EXPECT_EQ(Shown(catalog.files), (Lines{"DISK1 \\ A", "DISK1 \\ B", "DISK2 \\ A"}));

  CatalogRecord zed = VolumeRecord("ZED");
  zed.volume_name = "AAA";
  Add(zed);
  Add(VolumeRecord("MID"));
  Order(catalog.volumes, "VN");
  // On the volume list "V" is skipped and only "N" counts, so "MID" comes before "ZED" although
  // ZED's volume_name is "AAA".
  EXPECT_EQ(Shown(catalog.volumes), (Lines{"  MID", "AAA  ZED"})) << "V is no volume-list letter";
  // Each Order call writes the settings once.
  EXPECT_EQ(writes, 2);
}

TEST_F(ViewOrder, DateTimeThenSize) {
  CatalogRecord late = FileRecord("LATE", "D", 1);
  late.date = 150000;
  CatalogRecord big = FileRecord("BIG", "D", 900);
  CatalogRecord small = FileRecord("SMALL", "D", 20);
  CatalogRecord undated = FileRecord("UNDATED", "D", 5);
  undated.date = -1;
  for (const CatalogRecord& r : {late, big, small, undated}) Add(r);
  Order(catalog.files, "TS");
  // The undated record (date -1) sorts first. The two records on the default date follow by size,
  // 20 before 900, and LATE comes last.
  EXPECT_EQ(Shown(catalog.files), (Lines{"D \\ UNDATED", "D \\ SMALL", "D \\ BIG", "D \\ LATE"}));
}

TEST_F(ViewOrder, DirectoryIsNotPaddedSoSubdirectoriesFallBetween) {
  Add(FileRecord("Z", "D", 1, "A:\\DOC\\"));
  Add(FileRecord("A", "D", 1, "A:\\DOC\\SUB\\"));
  Add(FileRecord("B", "D", 1, "A:\\DOC\\"));
  Order(catalog.files, "DN");
  // The key joins the directory and the name without padding, so "A:\DOC\B" < "A:\DOC\SUB\A" <
  // "A:\DOC\Z".
  EXPECT_EQ(Shown(catalog.files), (Lines{"D A:\\DOC\\ B", "D A:\\DOC\\SUB\\ A", "D A:\\DOC\\ Z"}));
}

TEST_F(ViewOrder, NNNNCutsTheThirdNameAndDropsTheFourth) {
  int32_t ref = Add(FileRecord("READ.ME", "D"));
  Order(catalog.files, "NNNN");
  auto entries = catalog::testing::IndexEntries(catalog.files, catalog::kUserIndex);
  ASSERT_EQ(entries.size(), 1u);
  // Each "N" adds the name padded to 13 cells. The key here stops at 29 characters: two full names
  // and "REA" of the third, with nothing from the fourth.
  EXPECT_EQ(entries[0], std::make_pair(std::string("READ.ME      READ.ME      REA"), ref));
}

TEST_F(ViewOrder, UnknownLettersShowNothing) {
  Add(FileRecord("A", "D"));
  Add(VolumeRecord("V1"));
  // Letters the list does not know, or no letters at all, still enter one empty key, yet the walk
  // shows no record.
  for (const char* letters : {"XYZ", ""}) {
    Order(catalog.files, letters);
    EXPECT_TRUE(Shown(catalog.files).empty()) << letters;
    EXPECT_EQ(catalog.files.UsedKeys(catalog::kUserIndex), 1) << "the empty key is entered";
  }
  // "E" and "D" give no key on the volume list.
  Order(catalog.volumes, "ED");
  EXPECT_TRUE(Shown(catalog.volumes).empty());
  // A known letter rebuilds the index and shows the record again.
  Order(catalog.files, "N");
  EXPECT_EQ(Shown(catalog.files), (Lines{"D \\ A"}));
}

TEST_F(ViewOrder, UnchangedLettersWriteTheSettingsWithoutARebuild) {
  Add(FileRecord("A", "D"));
  // "NST" is the fresh sequence of the file list.
  EXPECT_EQ(CurrentSequence(catalog.files), "NST");
  log.bottom.clear();
  // Applying the same letters still writes the settings but skips the rebuild, so no message
  // reaches the bottom line.
  Order(catalog.files, "NST");
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(log.bottom.empty());
  // New letters rebuild the index, announce it on the bottom line, and write the settings.
  Order(catalog.files, "SN");
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(log.bottom.front(), "Rebuilding user index, Please wait... ");
  EXPECT_EQ(CurrentSequence(catalog.files), "SN");
}

TEST(SequenceHelp, EightLinesInTheLettersOrder) {
  std::string letters;
  // Each help line names its letter right after its first double quote.
  for (std::string_view line : kSequenceHelpLines) letters += line[line.find('"') + 1];
  EXPECT_EQ(letters, "NCSTEDVA");
  EXPECT_EQ(kSequenceHelpLines[0], "Use \"N\" = Name");
  EXPECT_EQ(kSequenceHelpLines[4], "\"E\" = Extention");
}

}  // namespace
}  // namespace vorn::viewing
