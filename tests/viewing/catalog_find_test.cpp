// The search behind `vorninfo find` selects what the viewer's wild-card
// mode selects, read straight from the data file.
#include "viewing/catalog_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/catalog_test_support.h"
#include "catalog/keys.h"
#include "base/day_number.h"
#include "viewing/record_filter.h"
#include "viewing_test_support.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::RecordKind;
using catalog::testing::ArchiveRecord;
using catalog::testing::FileRecord;
using catalog::testing::MemberRecord;
using catalog::testing::VolumeRecord;
using Lines = std::vector<std::string>;

// Holds three volumes, one archive, one member and six files, covering case differences,
// extensions, a missing date and control bytes in a name.
class CatalogFind : public testing::ListCatalog {
 protected:
  void SetUp() override {
    ListCatalog::SetUp();
    Add(VolumeRecord("DISK1"));
    Add(VolumeRecord("GAMES"));
    Add(VolumeRecord("SHAREWARE"));
    Add(ArchiveRecord("DOCS.ZIP", "DISK1"));
    CatalogRecord readme = FileRecord("README.TXT", "DISK1", 1234, "\\DOC\\");
    readme.date = base::DayNumber(1993, 4, 10);
    readme.time = 13 * 3600 + 45 * 60 + 30;
    readme.notes = std::string("kept") + catalog::kNotesEnd;
    Add(readme);
    CatalogRecord member = MemberRecord("A.TXT", "DOCS", 9, "DISK1");
    // A date and time of -1 come out as "-" in the found line.
    member.date = -1;
    member.time = -1;
    Add(member);
    Add(FileRecord("readme.txt", "GAMES"));
    Add(FileRecord("\x01" "ODD\t.TXT", "GAMES"));
    Add(FileRecord("PLAY.EXE", "GAMES"));
    Add(FileRecord("AUTOEXEC.BAT", "GAMES"));
    Add(FileRecord("NOEXT", "GAMES"));
    // Every fileblock is flushed so that FindInCatalog, which opens the data file itself, sees the
    // added records.
    for (catalog::CatalogFileblock* fileblock : catalog.InOpenOrder()) ASSERT_TRUE(fileblock->FlushCatalogFileblock());
  }

  // Lines are sorted so results compare as sets, whatever order the search meets records in.
  Lines Find(RecordKind list, const Lines& masks, bool exact_case = false) {
    FindRequest request{folder.File("CATALOG"), list, exact_case, masks};
    Lines lines;
    std::string error;
    EXPECT_TRUE(FindInCatalog(request, [&](std::string_view line) { lines.emplace_back(line); }, error))
        << error;
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  // What the viewer's wild-card mode shows of a list, as find's lines.
  Lines Viewer(catalog::CatalogFileblock& fileblock, const std::string& mask) {
    // Mimics the viewer: wild-card mode with the mask, PrepareMatchList, then AcceptRecord for
    // each user-index entry, formatted with the same FoundLine.
    ViewerState state(fileblock);
    state.selector().mode = config::kSelectWildcard;
    state.selector().wild_card_mask = mask;
    EXPECT_TRUE(state.PrepareMatchList());
    Lines lines;
    for (const auto& [key, ref] : catalog::testing::IndexEntries(fileblock, catalog::kUserIndex))
      if (state.AcceptRecord(ref, key)) lines.push_back(FoundLine(state.record_buffer()));
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

TEST_F(CatalogFind, SelectsWhatTheWildCardViewShows) {
  // Includes a semicolon list of two masks and a mask that matches nothing; Find must agree with
  // the viewer on each.
  for (const std::string mask : {"*.TXT", "read*", "*.", "A*.*;*.BAT", "*.*", "NOTHING"}) {
    EXPECT_EQ(Find(RecordKind::kFile, {mask}), Viewer(catalog.files, mask)) << mask;
  }
  EXPECT_EQ(Find(RecordKind::kVolume, {"G*"}), Viewer(catalog.volumes, "G*"));
  for (const std::string mask : {"*.*", "SHAREWARE", "SHARE*"}) {
    EXPECT_EQ(Find(RecordKind::kVolume, {mask}), Viewer(catalog.volumes, mask)) << mask;
    // "SHAREWARE" and "SHARE*" each select one volume and "*.*" all three, so names without a dot
    // still match *.*.
    EXPECT_EQ(Find(RecordKind::kVolume, {mask}).size(), mask == "*.*" ? 3u : 1u) << mask;
  }
  EXPECT_EQ(Find(RecordKind::kArchive, {"*.ZIP"}), Viewer(catalog.archives, "*.ZIP"));
  // Separate mask arguments combine: *.BAT and noext select two files, with noext matching NOEXT
  // regardless of case.
  EXPECT_EQ(Find(RecordKind::kFile, {"*.BAT", "noext"}).size(), 2u) << "several mask arguments";
}

TEST_F(CatalogFind, LinesHoldTheRecordsFieldsPrintably) {
  // Fields are tab-separated: volume, directory, name, size, date, time and archive. Notes are not
  // part of the line, and a tab inside a name comes out as a glyph, so tabs only separate fields.
  EXPECT_EQ(Find(RecordKind::kFile, {"*.TXT"}),
            (Lines{"DISK1\t\\\tA.TXT\t80\t-\t-\tDOCS.ZIP",
                   "DISK1\t\\DOC\\\tREADME.TXT\t1234\t1993-04-10\t13:45:30\t",
                   "GAMES\t\\\treadme.txt\t100\t1983-04-23\t01:00:00\t",
                   "GAMES\t\\\t\u263AODD\u25CB.TXT\t100\t1983-04-23\t01:00:00\t"}))
        << "as vorninfo catalog prints them: code-page glyphs for control bytes, no tab inside a field";
  // A volume line leaves its first two fields empty.
  EXPECT_EQ(Find(RecordKind::kVolume, {"G*"}), (Lines{"\t\tGAMES\t1000\t1983-04-23\t01:00:00\t"}));
}

TEST_F(CatalogFind, ExactCaseComparesLettersAsTheyStand) {
  // With exact case only the lower-case readme.txt matches; without it README.TXT matches as well.
  Lines found = Find(RecordKind::kFile, {"readme.*"}, true);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("readme.txt"), std::string::npos);
  EXPECT_EQ(Find(RecordKind::kFile, {"readme.*"}).size(), 2u);
}

TEST_F(CatalogFind, AMissingCatalogIsAnError) {
  FindRequest request{folder.File("NOSUCH"), RecordKind::kFile, false, {"*.*"}};
  std::string error;
  // A catalog that cannot be opened makes FindInCatalog return false, with an error naming it.
  EXPECT_FALSE(FindInCatalog(request, [](std::string_view) {}, error));
  EXPECT_NE(error.find("NOSUCH"), std::string::npos);
}

}  // namespace
}  // namespace vorn::viewing
