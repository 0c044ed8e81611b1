// Cataloguing a diskette again: an update that keeps what the user typed,
// adds what is new, removes what has gone, and removes nothing when the walk
// did not finish or a record could not be written.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "cataloging/volume_maintenance.h"
#include "cataloging_test_support.h"

namespace vorn::cataloging::testing {
namespace {

using catalog::CatalogFileblock;
using catalog::CatalogRecord;

std::string Notes(const std::string& text) { return text + std::string(1, catalog::kNotesEnd); }

using Which = std::function<bool(const CatalogRecord&)>;

// A volume, archive or plain file of this name and directory path.
Which Entry(const std::string& name, const std::string& directory) {
  // The lambda captures name and directory by value, because the returned Which is kept and called
  // after this function has returned.
  return [=](const CatalogRecord& r) {
    // IsMember filters out archive members, so a member with the same name and directory as a
    // plain file or archive is never the one picked.
    return r.name == name && r.directory == directory && !r.IsMember();
  };
}
Which Member(const std::string& name, const std::string& archive) {
  // Matches a member by archive_name alone, which the tests give without its extension ("DOCS" for
  // DOCS.ZIP); the directory is not checked.
  return [=](const CatalogRecord& r) { return r.name == name && r.archive_name == archive; };
}

// Gives a stored record a category and notes, as the entry screen would.
void Annotate(CatalogFileblock& fileblock, const Which& which, const std::string& category,
              const std::string& notes) {
  // Only the first matching record is changed, because the loop returns right after it.
  for (const StoredRecord& stored : AllRecords(fileblock)) {
    if (!which(stored.record)) continue;
    // ModifyRecord is given both the stored record and the edited one, so a copy is changed and
    // the stored value is kept as it was.
    CatalogRecord changed = stored.record;
    changed.category = category;
    changed.notes = notes.empty() ? std::string(1, catalog::kNotesEnd) : Notes(notes);
    // An ASSERT here returns only from Annotate, so the calling test goes on, marked failed;
    // IsamError is streamed to show the engine's code.
    ASSERT_TRUE(fileblock.ModifyRecord(stored.ref, stored.record, changed)) << engine::IsamError;
    return;
  }
  // Reached only when nothing matched, so a mistyped name or directory fails the test instead of
  // silently leaving a record unannotated.
  FAIL() << "no such record";
}

// Returns the reference of the first non-member record with this name and directory; tests compare
// references across runs to show that a record was rewritten in place rather than deleted and
// added.
int32_t RefOf(CatalogFileblock& fileblock, const std::string& name, const std::string& directory) {
  for (const StoredRecord& stored : AllRecords(fileblock))
    if (stored.record.name == name && stored.record.directory == directory &&
        !stored.record.IsMember())
      return stored.ref;
  // A caller comparing against a saved reference then fails, so a vanished record is not mistaken
  // for a kept one.
  return 0;
}

class UpdateRunTest : public CatalogingTest {
 public:
  // Catalogues disk.img, annotates some records, then puts changed.img in
  // its place (README.TXT deleted, NEW.TXT added, UTIL\TOOL.COM grown,
  // NOTES.TXT moved into UTIL).
  void CatalogueThenChange() {
    image = MapImage("disk.img");
    // New records take the run's category, so FIRST here and SECOND for the next run show which
    // run wrote or kept each category.
    state.category = "FIRST";
    // An assertion failing inside this helper returns only from the helper, and the test body
    // still runs.
    ASSERT_TRUE(Run().walked);
    Annotate(catalog.volumes, Entry("VORNDISK", ""), "BOX 3", "the blue diskette");
    Annotate(catalog.files, Entry("NOTES.TXT", "A:\\"), "KEEP", "notes on the notes");
    Annotate(catalog.files, Entry("TOOL.COM", "A:\\UTIL\\"), "", "grows later");
    // Blank category and blank notes, the contrast to DEEP.TXT, whose FIRST category survives the
    // update.
    Annotate(catalog.files, Entry("BACKUP.ARJ", "A:\\"), "", "");
    Annotate(catalog.archives, Entry("DOCS.ZIP", "A:\\"), "ARCH", "");
    Annotate(catalog.files, Member("DATA.TXT", "DOCS"), "MEMBER", "inside DOCS.ZIP");
    // Saved before the image changes, so the update test can check that the grown file kept its
    // record.
    tool_ref = RefOf(catalog.files, "TOOL.COM", "A:\\UTIL\\");
    // Overwrites the mapped image file, so the next Run reads the changed disk from the same
    // drive.
    CopyFile(FixturePath("cataloging/changed.img"), image);
    // A fresh fake screen, so the Logged checks see only the second run's messages.
    screen = FakeRunScreen();
    state.category = "SECOND";
  }

  std::string image;
  int32_t tool_ref = 0;
};

TEST_F(UpdateRunTest, UpdateKeepsWhatWasTypedAndFollowsTheDisk) {
  CatalogueThenChange();
  RunReport report = Run();
  ASSERT_TRUE(report.walked);
  EXPECT_TRUE(report.update_mode);
  // The inactive-record pass ran; the abort and full-disk tests show it is skipped when the walk
  // is cut short or a write fails.
  EXPECT_TRUE(report.removed_inactive);
  EXPECT_EQ(report.first_error, 0);
  EXPECT_TRUE(screen.Logged("bottom: Building Update index, Please wait... "));
  EXPECT_TRUE(screen.Logged("bottom: Working on update key --> "));
  EXPECT_TRUE(screen.Logged("bottom: Removing inactive records, Please wait... "));
  // Errors appear as "box: ..." messages (see the full-disk test), so no box means no error was
  // shown.
  EXPECT_FALSE(screen.Logged("box"));

  auto volumes = AllRecords(catalog.volumes);
  // One volume record: the update reused the existing one instead of adding another.
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].record.category, "BOX 3");
  EXPECT_EQ(volumes[0].record.notes, Notes("the blue diskette"));

  auto files = AllRecords(catalog.files);
  // Deleted: gone. Grown: same record, new size, notes kept.
  EXPECT_EQ(FindRecord(files, "README.TXT", "A:\\"), nullptr);
  EXPECT_EQ(RefOf(catalog.files, "TOOL.COM", "A:\\UTIL\\"), tool_ref);
  const CatalogRecord* tool = FindRecord(files, "TOOL.COM");
  EXPECT_EQ(tool->size, 22);
  EXPECT_EQ(tool->notes, Notes("grows later"));
  EXPECT_EQ(tool->category, "SECOND");  // its category was blank
  // Moved: a new record where it is now; the old one is gone with its notes.
  EXPECT_EQ(FindRecord(files, "NOTES.TXT", "A:\\"), nullptr);
  const CatalogRecord* moved = FindRecord(files, "NOTES.TXT", "A:\\UTIL\\");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->category, "SECOND");
  // Size 1 means only the kNotesEnd character: the moved file has a new record, so the notes typed
  // on the old path are gone.
  EXPECT_EQ(moved->notes.size(), 1u);
  // New, and unchanged records with and without what the user typed.
  EXPECT_EQ(FindRecord(files, "NEW.TXT")->category, "SECOND");
  EXPECT_EQ(FindRecord(files, "BACKUP.ARJ")->category, "SECOND");
  // DEEP.TXT was never blank, so it keeps FIRST, while BACKUP.ARJ's blank category took SECOND.
  EXPECT_EQ(FindRecord(files, "DEEP.TXT")->category, "FIRST");
  const CatalogRecord* member = FindMember(files, "DATA.TXT", "DOCS");
  EXPECT_EQ(member->notes, Notes("inside DOCS.ZIP"));
  EXPECT_EQ(member->category, "MEMBER");
  EXPECT_EQ(FindRecord(AllRecords(catalog.archives), "DOCS.ZIP")->category, "ARCH");
  // One deleted (−1), one added (+1) and one moved (old −1, new +1) cancel out, so the count
  // equals the first run's.
  EXPECT_EQ(files.size(), 14u);  // one deleted, one added, one moved

  // The update index is emptied by the end of the run, so no keys from this update are left
  // behind.
  EXPECT_EQ(catalog.archives.UsedKeys(catalog::kUpdateIndex), 0);
  EXPECT_EQ(catalog.files.UsedKeys(catalog::kUpdateIndex), 0);
  ExpectTotalsMatchRecords(catalog);
  for (catalog::CatalogFileblock* fileblock : catalog.InOpenOrder())
    ExpectIndexesMatchRecords(*fileblock);
}

TEST_F(UpdateRunTest, AnUnchangedDiskChangesNoRecord) {
  image = MapImage("disk.img");
  ASSERT_TRUE(Run().walked);
  auto before = AllRecords(catalog.files);
  auto before_archives = AllRecords(catalog.archives);
  // auto deduces a non-reference type, so this is a copy of the totals taken now and not a view of
  // later changes.
  auto before_totals = catalog.files.statistics();
  RunReport again = Run();
  EXPECT_TRUE(again.update_mode);
  auto after = AllRecords(catalog.files);
  ASSERT_EQ(after.size(), before.size());
  // Records are compared by position, so this also checks that the order and references are
  // unchanged.
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].ref, before[i].ref);
    EXPECT_TRUE(catalog::EqualRec(after[i].record, before[i].record)) << after[i].record.name;
  }
  EXPECT_EQ(AllRecords(catalog.archives).size(), before_archives.size());
  EXPECT_EQ(catalog.files.statistics(), before_totals);
}

// The same diskette read in drive B:, then catalogued without the drive
// letter: every record is found again, takes the new path and keeps what
// was typed into it.
TEST_F(UpdateRunTest, TheSameDiskFromAnotherDriveKeepsWhatWasTyped) {
  image = MapImage("disk.img");
  ASSERT_TRUE(Run().walked);
  Annotate(catalog.files, Entry("NOTES.TXT", "A:\\"), "KEEP", "notes on the notes");
  Annotate(catalog.files, Entry("TOOL.COM", "A:\\UTIL\\"), "", "in a folder");
  Annotate(catalog.archives, Entry("DOCS.ZIP", "A:\\"), "ARCH", "");
  Annotate(catalog.files, Member("DATA.TXT", "DOCS"), "MEMBER", "inside DOCS.ZIP");
  const size_t file_count = AllRecords(catalog.files).size();
  const int32_t notes_ref = RefOf(catalog.files, "NOTES.TXT", "A:\\");

  struct Step {
    char letter;
    bool add_disk_letter;
    std::string root, util;
  };
  // The first step keeps the drive letter ("B:\"); the second drops it, so paths begin with an
  // empty root and "UTIL\".
  const Step steps[] = {{'B', true, "B:\\", "B:\\UTIL\\"}, {'B', false, "", "UTIL\\"}};
  for (const Step& step : steps) {
    // Labels failures with the step's root; the second step's label is empty.
    SCOPED_TRACE(step.root);
    MapDrive(step.letter, image);
    config.defaults.add_disk_letter = step.add_disk_letter;
    screen = FakeRunScreen();
    RunReport report = Run();
    ASSERT_TRUE(report.walked);
    EXPECT_TRUE(report.update_mode);
    auto files = AllRecords(catalog.files);
    // An unchanged count means every record was matched again, not added a second time.
    EXPECT_EQ(files.size(), file_count);
    EXPECT_EQ(RefOf(catalog.files, "NOTES.TXT", step.root), notes_ref);
    const CatalogRecord* notes = FindRecord(files, "NOTES.TXT", step.root);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->category, "KEEP");
    EXPECT_EQ(notes->notes, Notes("notes on the notes"));
    const CatalogRecord* tool = FindRecord(files, "TOOL.COM", step.util);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->notes, Notes("in a folder"));
    const CatalogRecord* member = FindMember(files, "DATA.TXT", "DOCS");
    // Members take the new root as their directory, like the files around them.
    EXPECT_EQ(member->directory, step.root);
    EXPECT_EQ(member->notes, Notes("inside DOCS.ZIP"));
    auto archives = AllRecords(catalog.archives);
    const CatalogRecord* docs = FindRecord(archives, "DOCS.ZIP", step.root);
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(docs->category, "ARCH");
    EXPECT_EQ(catalog.files.UsedKeys(catalog::kUpdateIndex), 0);
    ExpectTotalsMatchRecords(catalog);
    for (catalog::CatalogFileblock* fileblock : catalog.InOpenOrder())
      ExpectIndexesMatchRecords(*fileblock);
  }
}

// A volume renamed in lower case in the volume list is still the disk its
// label names: the next run updates it and keeps what was typed.
TEST_F(UpdateRunTest, AVolumeRenamedInLowerCaseIsUpdatedByItsLabel) {
  image = MapImage("disk.img");
  ASSERT_TRUE(Run().walked);
  Annotate(catalog.volumes, Entry("VORNDISK", ""), "BOX 3", "the blue diskette");
  Annotate(catalog.files, Entry("NOTES.TXT", "A:\\"), "KEEP", "notes on the notes");
  Annotate(catalog.files, Member("DATA.TXT", "DOCS"), "MEMBER", "inside DOCS.ZIP");
  const size_t file_count = AllRecords(catalog.files).size();
  const int32_t volume_ref = AllRecords(catalog.volumes)[0].ref;
  // Renamed to lower case in the catalog only; the disk's label stays VORNDISK.
  ASSERT_EQ(RenameVolume(catalog, volume_ref, AllRecords(catalog.volumes)[0].record, "vorndisk",
                         nullptr),
            RenameOutcome::kRenamed);

  screen = FakeRunScreen();
  RunReport report = Run();
  ASSERT_TRUE(report.walked);
  EXPECT_TRUE(report.update_mode);
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  // The update finds the volume by its label and stores the label's name again, keeping the notes.
  EXPECT_EQ(volumes[0].record.name, "VORNDISK");
  EXPECT_EQ(volumes[0].record.notes, Notes("the blue diskette"));
  auto files = AllRecords(catalog.files);
  EXPECT_EQ(files.size(), file_count);
  const CatalogRecord* notes = FindRecord(files, "NOTES.TXT", "A:\\");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->volume_name, "VORNDISK");
  EXPECT_EQ(notes->notes, Notes("notes on the notes"));
  EXPECT_EQ(FindMember(files, "DATA.TXT", "DOCS")->notes, Notes("inside DOCS.ZIP"));
  ExpectTotalsMatchRecords(catalog);
  for (catalog::CatalogFileblock* fileblock : catalog.InOpenOrder())
    ExpectIndexesMatchRecords(*fileblock);
}

TEST_F(UpdateRunTest, AnUpdateEndedByAKeyRemovesNothing) {
  CatalogueThenChange();
  // With the fake screen reporting a key, the walk ends early (report.walk.aborted).
  screen.abort_from = 2;
  RunReport report = Run();
  EXPECT_TRUE(report.update_mode);
  EXPECT_TRUE(report.walk.aborted);
  EXPECT_FALSE(report.removed_inactive);
  EXPECT_FALSE(screen.Logged("bottom: Removing inactive records"));
  auto files = AllRecords(catalog.files);
  // README.TXT is gone from the disk but stays, because inactive records are removed only after a
  // completed walk.
  EXPECT_NE(FindRecord(files, "README.TXT", "A:\\"), nullptr);
  const CatalogRecord* notes = FindRecord(files, "NOTES.TXT", "A:\\");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->notes, Notes("notes on the notes"));
  EXPECT_NE(FindRecord(files, "DEEP.TXT"), nullptr);
  ExpectTotalsMatchRecords(catalog);
}

TEST_F(UpdateRunTest, AnAliasGivenToAnotherDiskTakesOverItsVolumeRecord) {
  image = MapImage("disk.img");
  // The dialog callback fills in the alias and starts the run, as if typed by the user.
  screen.dialog = [](CatalogDialogValues& values) {
    values.alias_name = "SHARED";
    return CatalogDialogEnd::kStart;
  };
  ASSERT_TRUE(Run(false).walked);
  // The volume record is stored under the alias, so Entry looks it up as SHARED.
  Annotate(catalog.volumes, Entry("SHARED", ""), "SHELF", "alias of the first disk");

  // Another (blank) disk, named OTHER in the dialog and given the same alias.
  CopyFile(FixturePath("cataloging/blank.img"), image);
  screen.dialog = [](CatalogDialogValues& values) {
    values.volume_name = "OTHER";
    values.alias_name = "SHARED";
    return CatalogDialogEnd::kStart;
  };
  RunReport report = Run(false);
  EXPECT_TRUE(report.update_mode);
  EXPECT_EQ(report.first_error, 0);
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  // The record is reused for the other disk: its name stays the alias, volume_name becomes OTHER,
  // and category and notes stay.
  EXPECT_EQ(volumes[0].record.name, "SHARED");
  EXPECT_EQ(volumes[0].record.volume_name, "OTHER");
  EXPECT_EQ(volumes[0].record.category, "SHELF");
  EXPECT_EQ(volumes[0].record.notes, Notes("alias of the first disk"));
  // The first disk's files are gone, and the blank disk adds none.
  EXPECT_TRUE(AllRecords(catalog.files).empty());  // the blank disk has no files
  ExpectTotalsMatchRecords(catalog);
}

}  // namespace
}  // namespace vorn::cataloging::testing
