// The record filter: the six selector modes, the name text, the duplicate
// marker through index 1, and the selector dialog's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog_test_support.h"
#include "catalog/engine/isam.h"
#include "viewing/record_filter.h"
#include "viewing/row_line.h"
#include "viewing_test_support.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::testing::ArchiveRecord;
using catalog::testing::FileRecord;
using catalog::testing::VolumeRecord;
using config::ViewSelector;

// Builds a file record on `volume` with the given category and notes, and appends
// catalog::kNotesEnd to the notes even when they are empty, so an empty `notes` argument leaves a
// notes field holding only that marker.
CatalogRecord Named(const std::string& name, const std::string& category = "",
                    const std::string& notes = "", const std::string& volume = "DISK1") {
  CatalogRecord r = FileRecord(name, volume);
  r.category = category;
  r.notes = notes + catalog::kNotesEnd;
  return r;
}

// The names among `records` that a selector passes.
std::vector<std::string> Passed(const ViewSelector& selector, const std::vector<CatalogRecord>& records) {
  // PrepareMatchList has to fill the list before any SelectorAccepts call; a failure is only
  // recorded here, and the loop still runs over the unprepared list.
  MatchList list;
  EXPECT_TRUE(PrepareMatchList(selector, list));
  std::vector<std::string> names;
  for (const CatalogRecord& r : records)
    if (SelectorAccepts(selector, list, r)) names.push_back(r.name);
  return names;
}

// Starts from the fresh selector, so every mask and flag keeps its fresh value and only the mode
// differs.
ViewSelector Mode(config::SelectorMode mode) {
  ViewSelector s = config::FreshViewSelector();
  s.mode = mode;
  return s;
}

using Names = std::vector<std::string>;

// Blanks anywhere in the base name or the extension are dropped, so "READ .ME " gives "READ.ME"; a
// trailing dot stays, and an empty name stays empty.
TEST(NameText, TrimsNameAndExtension) {
  EXPECT_EQ(FilterNameText("READ .ME "), "READ.ME");
  EXPECT_EQ(FilterNameText(" README"), "README");
  EXPECT_EQ(FilterNameText("A."), "A.");
  EXPECT_EQ(FilterNameText(""), "");
}

// For each mask and name pair, including names with two dots, blanks, no extension or lower case,
// WildcardAccepts must agree with matching the FilterNameText of the name.
TEST(NameText, TheWildCardTestAgreesWithMatchingTheNameText) {
  for (const char* mask : {"*.*", "A*", "*.", "A.B", "?.*", "*. B", "*.C"}) {
    MatchList list;
    list.AddMask(mask);
    for (const char* name : {"A.B.C", " A .TXT ", "A. B", "NOEXT", "", ".", "X.", "  ", "a.b"})
      EXPECT_EQ(WildcardAccepts(list, name), list.Match(FilterNameText(name))) << mask << " / " << name;
  }
}

TEST(SelectorModes, AllAndWildcard) {
  const std::vector<CatalogRecord> records = {Named("ABC.DOC"), Named("A"), Named("BA.DOC"),
                                              Named("GO.BAT"), Named("README")};
  EXPECT_EQ(Passed(Mode(config::kSelectAll), records).size(), records.size());
  ViewSelector wild = Mode(config::kSelectWildcard);
  wild.wild_card_mask = "";
  // An empty wildcard mask passes every record, unlike the imbedded and comment masks below.
  EXPECT_EQ(Passed(wild, records).size(), records.size()) << "an empty mask shows everything";
  // The lower-case "a*" still matches "ABC.DOC" and "A", but not "BA.DOC", because the first
  // character has to match.
  wild.wild_card_mask = "a*";
  EXPECT_EQ(Passed(wild, records), (Names{"ABC.DOC", "A"}));
  wild.wild_card_mask = "*.BAT";
  EXPECT_EQ(Passed(wild, records), (Names{"GO.BAT"}));
  // "*." passes only names that have no extension.
  wild.wild_card_mask = "*.";
  EXPECT_EQ(Passed(wild, records), (Names{"A", "README"}));
  // A ';' separates masks, the blank after it is ignored, and a record passes when any one mask
  // matches it.
  wild.wild_card_mask = "*.BAT; readme";
  EXPECT_EQ(Passed(wild, records), (Names{"GO.BAT", "README"}));
}

// The mask field forces upper case, so names in lower case (folder drives
// keep the case of their names, archives may hold such members) are
// compared in upper case too.
TEST(SelectorModes, ImbeddedComparesInUpperCaseAndNeedsAWord) {
  const std::vector<CatalogRecord> records = {Named("SETUP.EXE"), Named("EXEC.COM"), Named("README"),
                                              Named("setup.exe"), Named("notes.txt")};
  ViewSelector imbedded = Mode(config::kSelectImbedded);
  imbedded.imbedded_mask = "EXE";
  // The word is found anywhere in the name, so "EXEC.COM" passes, and the lower-case "setup.exe"
  // passes too.
  EXPECT_EQ(Passed(imbedded, records), (Names{"SETUP.EXE", "EXEC.COM", "setup.exe"}));
  imbedded.imbedded_mask = "";
  // An empty imbedded mask passes nothing.
  EXPECT_TRUE(Passed(imbedded, records).empty());
  // A comma separates words, and one matching word is enough.
  imbedded.imbedded_mask = "ZZZ,ME";
  EXPECT_EQ(Passed(imbedded, records), (Names{"README"}));
}

// Categories compare without regard to case, so "games" passes under "GAMES"; an empty category
// matches no name.
TEST(SelectorModes, CategoryComparesInUpperCase) {
  const std::vector<CatalogRecord> records = {Named("A", "GAMES"), Named("B", "UTIL"), Named("C", "games"),
                                              Named("D", "DOCS"), Named("E", "")};
  ViewSelector category = Mode(config::kSelectCategory);
  category.category_names = "GAMES,UTIL";
  EXPECT_EQ(Passed(category, records), (Names{"A", "B", "C"}));
}

TEST(SelectorModes, CommentWordsMayHoldBlanks) {
  const std::vector<CatalogRecord> records = {
      Named("A", "", "an old disk of mine"), Named("B", "", "make a copy"), Named("C", "", "Old Disk"),
      Named("D", "", "old, disk"), Named("E", "", "")};
  ViewSelector comment = Mode(config::kSelectComment);
  // Each ';' part is searched for as it stands, blanks included, so "old disk" is found inside "an
  // old disk of mine" but not in "old, disk".
  comment.comment_mask = "old disk;copy";
  EXPECT_EQ(Passed(comment, records), (Names{"A", "B"}));
  // Case is ignored only when ignore_case is set, which is what lets "Old Disk" through.
  comment.ignore_case = true;
  EXPECT_EQ(Passed(comment, records), (Names{"A", "B", "C"}));
  comment.comment_mask = "";
  EXPECT_TRUE(Passed(comment, records).empty());
}

// Trailing blanks in the names are dropped, and the comparison ignores case, so "DISK2        "
// passes "disk2". Names compare whole, so "DISK" would not pass "DISK1".
TEST(SelectorModes, VolumeNamesAreWords) {
  const std::vector<CatalogRecord> records = {Named("A", "", "", "DISK1"), Named("B", "", "", "disk2"),
                                              Named("C", "", "", "MY DISK")};
  ViewSelector volume = Mode(config::kSelectVolume);
  volume.volume_names = "DISK2        ";
  EXPECT_EQ(Passed(volume, records), (Names{"B"}));
  volume.volume_names = "MY DISK";
  EXPECT_TRUE(Passed(volume, records).empty()) << "a name with a blank is two words";
}

// A volume name longer than a file name's eight characters is still the
// name the pick list offers: choosing it shows that volume's records, and
// the volume list's "*.*" shows it.
TEST(SelectorModes, LongVolumeNamesMatch) {
  const std::vector<CatalogRecord> records = {Named("A", "", "", "SHAREWARE"),
                                              Named("B", "", "", "ABCDEFGHIJKL"),
                                              Named("C", "", "", "SHARE")};
  ViewSelector volume = Mode(config::kSelectVolume);
  // Matching is on the whole name, so "SHAREWARE" does not pass the volume "SHARE".
  volume.volume_names = "SHAREWARE";
  EXPECT_EQ(Passed(volume, records), (Names{"A"}));
  volume.volume_names = "ABCDEFGHIJKL";
  EXPECT_EQ(Passed(volume, records), (Names{"B"}));

  const std::vector<CatalogRecord> volumes = {VolumeRecord("SHAREWARE"), VolumeRecord("OFFICE"),
                                              VolumeRecord("ABCDEFGHIJKL")};
  // The fresh selector's wildcard mask is used unchanged here.
  ViewSelector wild = Mode(config::kSelectWildcard);
  MatchList list;
  ASSERT_TRUE(PrepareMatchList(wild, list));
  int passed = 0;
  for (const CatalogRecord& r : volumes) passed += SelectorAccepts(wild, list, r) ? 1 : 0;
  EXPECT_EQ(passed, 3);
  EXPECT_TRUE(SelectorAccepts(wild, list, Named("LONG FILENAME")))
      << "an archive member's long name too";
}

// The fixture reuses ListCatalog, whose Add stores a record and returns its reference.
class ViewerFilter : public testing::ListCatalog {};

// Both README.TXT records get the marker, even though they differ in volume and directory.
// AcceptRecord also loads the accepted record into record_buffer, and the walk leaves IsamOK set.
TEST_F(ViewerFilter, DuplicateMarkerFollowsTheNameIndex) {
  int32_t readme1 = Add(FileRecord("README.TXT", "DISK1"));
  int32_t readme2 = Add(FileRecord("README.TXT", "DISK2", 5, "\\SUB\\"));
  int32_t single = Add(FileRecord("ONLY.ONE", "DISK1"));
  ViewerState files(catalog.files);
  ASSERT_TRUE(files.PrepareMatchList());
  for (int32_t ref : {readme1, readme2}) {
    ASSERT_TRUE(files.AcceptRecord(ref, ""));
    EXPECT_EQ(files.duplicate_marker(), kDuplicateMarker);
    EXPECT_EQ(files.record_buffer().name, "README.TXT");
  }
  ASSERT_TRUE(files.AcceptRecord(single, ""));
  EXPECT_EQ(files.duplicate_marker(), kNoMarker);
  EXPECT_TRUE(engine::IsamOK);

  // Archives: the same base name and type on two volumes; another type is
  // another name.
  int32_t zip1 = Add(ArchiveRecord("DOCS.ZIP", "DISK1"));
  Add(ArchiveRecord("DOCS.ZIP", "DISK2"));
  CatalogRecord arc = ArchiveRecord("DOCS.ARC", "DISK1");
  arc.archive_type = 1;
  int32_t arc_ref = Add(arc);
  // This viewer never calls PrepareMatchList, yet AcceptRecord still passes both archive records.
  ViewerState archives(catalog.archives);
  ASSERT_TRUE(archives.AcceptRecord(zip1, ""));
  EXPECT_EQ(archives.duplicate_marker(), kDuplicateMarker);
  ASSERT_TRUE(archives.AcceptRecord(arc_ref, ""));
  EXPECT_EQ(archives.duplicate_marker(), kNoMarker);

  // Volumes never show it.
  int32_t disk1 = Add(VolumeRecord("DISK1"));
  Add(VolumeRecord("DISK2"));
  // Two volume records are present, yet the marker stays off.
  ViewerState volumes(catalog.volumes);
  ASSERT_TRUE(volumes.AcceptRecord(disk1, ""));
  EXPECT_EQ(volumes.duplicate_marker(), kNoMarker);
}

TEST_F(ViewerFilter, RejectedAndUnreadableRecordsAreNotShown) {
  int32_t game = Add(FileRecord("PLAY.EXE", "DISK1"));
  ViewerState files(catalog.files);
  files.selector().mode = config::kSelectWildcard;
  files.selector().wild_card_mask = "*.TXT";
  ASSERT_TRUE(files.PrepareMatchList());
  // A record rejected by the mask returns false.
  EXPECT_FALSE(files.AcceptRecord(game, ""));
  // A reference that cannot be read also returns false, and IsamOK stays false afterwards.
  EXPECT_FALSE(files.AcceptRecord(99999, ""));
  EXPECT_FALSE(engine::IsamOK);
}

TEST_F(ViewerFilter, TheSelectorGoesBackIntoTheFileblockHoweverTheDialogEnds) {
  ViewerState volumes(catalog.volumes);
  volumes.selector().mode = config::kSelectVolume;
  // Ending with code 3 returns true and copies both the mode and the pick into the catalog's own
  // fileblock selector.
  EXPECT_TRUE(volumes.FinishSelectorDialog(3, "DISK2        "));
  EXPECT_EQ(catalog.volumes.selector().volume_names, "DISK2        ");
  EXPECT_EQ(catalog.volumes.selector().mode, config::kSelectVolume);

  volumes.selector().wild_card_mask = "*.TXT";
  // With code 4 the call returns false, yet an edit made to the selector still reaches the
  // fileblock; only the pick is left out.
  EXPECT_FALSE(volumes.FinishSelectorDialog(4, "OTHER"));
  EXPECT_EQ(catalog.volumes.selector().wild_card_mask, "*.TXT");
  EXPECT_EQ(catalog.volumes.selector().volume_names, "DISK2        ") << "only OK takes the pick";
  EXPECT_TRUE(volumes.FinishSelectorDialog(201, ""));
  // An empty pick taken with code 3 clears volume_names.
  EXPECT_TRUE(volumes.FinishSelectorDialog(3, ""));
  EXPECT_EQ(catalog.volumes.selector().volume_names, "");
}

}  // namespace
}  // namespace vorn::viewing
