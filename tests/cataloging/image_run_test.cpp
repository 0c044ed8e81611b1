// Cataloging runs over diskette images made by mkfs.fat and mtools
// (tools/make_cataloging_fixtures.sh): what the records hold, the volume
// step's prompts, names and labels, and the ways a run ends early.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/archive_type.h"
#include "catalog/catalog_file_reader.h"
#include "catalog/keys.h"
#include "catalog/statistics_record.h"
#include "cataloging_test_support.h"
#include "base/day_number.h"
#include "dos/dir_search.h"
#include "dos/dos_errors.h"

namespace vorn::cataloging::testing {
namespace {

using catalog::CatalogRecord;

// One line per record: kind, name, directory, archive base name and type,
// size, second size, volume name.
std::string Describe(const CatalogRecord& r) {
  // The letter comes from `r.kind % 3` into "fav", so the index stays within 0..2 and never
  // reaches the array's closing NUL. The expected lines below show files as 'f', archives as 'a'
  // and the volume as 'v'.
  const char kinds[] = "fav";
  return std::string(1, kinds[r.kind % 3]) + " " + r.name + " [" + r.directory + "] " +
         r.archive_name + "/" + std::to_string(r.archive_type) + " " + std::to_string(r.size) +
         " " + std::to_string(r.second_size) + " " + r.volume_name;
}

// Maps a list of stored records to their one-line descriptions, keeping the order the list came
// in, so whole tables can be compared at once.
std::vector<std::string> Describe(const std::vector<StoredRecord>& records) {
  std::vector<std::string> lines;
  for (const StoredRecord& stored : records) lines.push_back(Describe(stored.record));
  return lines;
}

class ImageRunTest : public CatalogingTest {};

// A quick run over a labelled disk: no prompt and no dialog are expected, and the run must add a
// new volume rather than update one.
TEST_F(ImageRunTest, QuickRunOfALabelledDiskRecordsTheWholeVolume) {
  MapImage("disk.img");
  state.category = "GAMES";
  RunReport report = Run(true);
  ASSERT_TRUE(report.walked);
  EXPECT_FALSE(screen.Logged("prompt"));
  EXPECT_FALSE(screen.Logged("dialog"));
  EXPECT_FALSE(report.update_mode);
  EXPECT_TRUE(report.walk.Complete());
  EXPECT_EQ(report.first_error, 0);

  // The volume: its label, bytes in use and capacity, the label's stamp.
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  const CatalogRecord& volume = volumes[0].record;
  // "/0" is an empty archive base name with type 0, 36864 and 145408 are the bytes in use and the
  // capacity, and the line ends in a space because a volume record's own volume name is empty.
  EXPECT_EQ(Describe(volume), "v VORNDISK [] /0 36864 145408 ");
  EXPECT_EQ(volume.category, "GAMES");
  dos::DirSearch label;
  // The label's stamp is read back through a directory search with the label attribute, so the
  // volume record's date and time are compared with what the image really holds.
  ASSERT_EQ(label.First(drives, "A:\\*.*", dos::kAttrLabel), dos::kOk);
  EXPECT_EQ(volume.date, base::DosDateToDay(label.Found().stamp.date));
  EXPECT_EQ(volume.time, base::DosTimeToSeconds(label.Found().stamp.time));

  // Archives are opened by extension; ARJ (off by default) stays a file.
  // Hidden and system entries are missing; the deep path is cut to 36.
  EXPECT_EQ(Describe(AllRecords(catalog.archives)),
            (std::vector<std::string>{"a DOCS.ZIP [A:\\] DOCS/9 422 0 VORNDISK",
                                      "a OLD.ARC [A:\\] OLD/1 1145 0 VORNDISK",
                                      "a PACK.LZH [A:\\UTIL\\] PACK/5 354 0 VORNDISK"}));
  // Files come in walk order: each archive's members follow the plain files seen before that
  // archive. Plain files carry a second size of 0 and an empty archive name.
  auto files = AllRecords(catalog.files);
  EXPECT_EQ(Describe(files),
            (std::vector<std::string>{
                "f README.TXT [A:\\] /0 13 0 VORNDISK",
                "f NOTES.TXT [A:\\] /0 13 0 VORNDISK",
                "f README.TXT [A:\\] DOCS/9 22 22 VORNDISK",
                "f DATA.TXT [A:\\] DOCS/9 2390 190 VORNDISK",
                "f DATA.TXT [A:\\] OLD/1 2390 571 VORNDISK",
                "f LINES.TXT [A:\\] OLD/1 492 134 VORNDISK",
                "f NOISE.BIN [A:\\] OLD/1 300 300 VORNDISK",
                "f README.TXT [A:\\] OLD/1 22 22 VORNDISK",
                "f BACKUP.ARJ [A:\\] /0 33 0 VORNDISK",
                "f TOOL.COM [A:\\UTIL\\] /0 4 0 VORNDISK",
                "f README.TXT [A:\\UTIL\\] PACK/5 22 22 VORNDISK",
                "f DATA.TXT [A:\\UTIL\\] PACK/5 2390 178 VORNDISK",
                "f NESTED.TXT [A:\\UTIL\\] PACK/5 22 22 VORNDISK",
                "f DEEP.TXT [A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LEVELF] /0 9 0 VORNDISK"}));
  // Every file record takes the run's category, has notes holding only the end marker and is
  // marked in use.
  for (const StoredRecord& stored : files) {
    EXPECT_EQ(stored.record.category, "GAMES");
    EXPECT_EQ(stored.record.notes, std::string(1, catalog::kNotesEnd));
    EXPECT_EQ(stored.record.in_use, 1);
  }
  // The fixture stamps this README.TXT at 10:20:30, which is 10*3600 + 20*60 + 30 = 37230 seconds.
  const CatalogRecord* readme = FindRecord(files, "README.TXT", "A:\\");
  EXPECT_EQ(readme->date, base::DayNumber(1994, 6, 15));
  EXPECT_EQ(readme->time, 10 * 3600 + 20 * 60 + 30);
  const CatalogRecord* nested = FindRecord(files, "NESTED.TXT");
  EXPECT_EQ(nested->date, base::DayNumber(2011, 6, 7));

  // The window followed every record, in walk order, with the catalog's counts.
  EXPECT_TRUE(screen.Logged("open: " + config.defaults.catalog_name + " VORNDISK"));
  // Seventeen rows: the 14 file records plus one row for each of the 3 archives, each archive
  // shown just before its members.
  EXPECT_EQ(screen.RowNames(),
            (std::vector<std::string>{"README.TXT", "NOTES.TXT", "DOCS.ZIP", "README.TXT",
                                      "DATA.TXT", "OLD.ARC", "DATA.TXT", "LINES.TXT",
                                      "NOISE.BIN", "README.TXT", "BACKUP.ARJ", "TOOL.COM",
                                      "PACK.LZH", "README.TXT", "DATA.TXT", "NESTED.TXT",
                                      "DEEP.TXT"}));
  // The last row's counts run over the whole catalog. There are 3 archives, 9 members (2 in DOCS,
  // 4 in OLD, 3 in PACK) and 14 DOS files, which counts the 5 plain files plus the 9 members. The
  // directory shown is not the 36-character stored form.
  const AddUpdateRows& last = screen.rows.back();
  EXPECT_EQ(last.directory, "A:\\LEVELONE\\LEVELTWO");
  EXPECT_EQ(last.archives, 3);
  EXPECT_EQ(last.archive_files, 9);
  EXPECT_EQ(last.dos_files, 14);
  // Row 3 is README.TXT inside DOCS.ZIP, so the archive name is padded to 12. Row 2 is DOCS.ZIP
  // itself, which shows 12 blanks.
  EXPECT_EQ(screen.rows[3].archive_name, "DOCS.ZIP    ");
  EXPECT_EQ(screen.rows[2].archive_name, std::string(12, ' '));

  // The end steps in their order.
  std::vector<std::string> tail(screen.log.end() - 4, screen.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"close", "status", "notice: Complete. Flushing files.....",
                                            "notice removed"}));
  // found_count is 8: the 5 plain files (README, NOTES, BACKUP, TOOL, DEEP) plus the 3 archives.
  // Members are not counted.
  EXPECT_TRUE(report.flushed);
  EXPECT_EQ(catalog.volumes.statistics().record_count, 1);
  EXPECT_EQ(catalog.volumes.statistics().found_count, 8);  // 5 plain files and 3 archives
  // The flush wrote the totals too: a program stopped now leaves them right.
  catalog::DataFileContents stored;
  std::string error;
  ASSERT_TRUE(catalog::ReadDataFile(config.defaults.catalog_name + ".DAV", stored, error)) << error;
  ASSERT_GE(stored.records.size(), 1u);
  // The first stored record is numbered 2 and decodes as the statistics record.
  ASSERT_EQ(stored.records[0].number, 2);
  const catalog::StatisticsRecord on_disk = catalog::DecodeStatistics(stored.records[0].bytes);
  EXPECT_EQ(on_disk.record_count, 1);
  EXPECT_EQ(on_disk.found_count, 8);
  // The volume list keeps names padded to 13: "VORNDISK" has 8 characters, so 5 blanks follow.
  EXPECT_EQ(catalog.volume_list.names(), (std::vector<std::string>{"VORNDISK     "}));
  // The indexes of each open fileblock must agree with its records after the run.
  for (catalog::CatalogFileblock* fileblock : catalog.InOpenOrder())
    ExpectIndexesMatchRecords(*fileblock);
}

// Not a quick run, so the dialog is shown with the disk's label already filled in and the alias
// left blank. The script only types an alias.
TEST_F(ImageRunTest, AnAliasNamesTheVolumeAndKeepsTheLabelBesideIt) {
  MapImage("disk.img");
  screen.dialog = [](CatalogDialogValues& values) {
    values.alias_name = "MYALIAS";
    return CatalogDialogEnd::kStart;
  };
  RunReport report = Run(false);
  ASSERT_TRUE(report.walked);
  EXPECT_EQ(screen.dialog_shown.volume_name, "VORNDISK");
  EXPECT_EQ(screen.dialog_shown.alias_name, "");
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  // The alias becomes the volume record's name and every file's volume name, while the label stays
  // in the volume record's volume_name.
  EXPECT_EQ(volumes[0].record.name, "MYALIAS");
  EXPECT_EQ(volumes[0].record.volume_name, "VORNDISK");
  for (const StoredRecord& stored : AllRecords(catalog.files))
    EXPECT_EQ(stored.record.volume_name, "MYALIAS");
  std::string label;
  drives.ReadLabel('A', label);
  EXPECT_EQ(label, "VORNDISK");  // the Volume Name equals the label: nothing written
  EXPECT_EQ(state.alias_name, "MYALIAS");
}

TEST_F(ImageRunTest, WithoutTheDiskLetterPathsStartBelowTheRoot) {
  MapImage("disk.img");
  // Without the letter, a file in the root gets an empty directory. The deep path
  // "LEVELONE\LEVELTWO\LEVELTHR\LEVELFOU\" is 9+9+9+9 = 36 characters, so it fits whole; with
  // "A:\" added it was 39 and was cut to 36.
  config.defaults.add_disk_letter = false;
  Run(true);
  auto files = AllRecords(catalog.files);
  EXPECT_NE(FindRecord(files, "NOTES.TXT", ""), nullptr);
  EXPECT_NE(FindRecord(files, "TOOL.COM", "UTIL\\"), nullptr);
  EXPECT_NE(FindRecord(files, "DEEP.TXT", "LEVELONE\\LEVELTWO\\LEVELTHR\\LEVELFOU\\"), nullptr);
  EXPECT_NE(FindRecord(AllRecords(catalog.archives), "PACK.LZH", "UTIL\\"), nullptr);
}

TEST_F(ImageRunTest, ExpandSettingsDecideWhichArchivesAreOpened) {
  MapImage("disk.img");
  // ZIP is turned off and ARJ on. DOCS.ZIP must then be stored as a plain file, and BACKUP.ARJ as
  // an archive record.
  config.defaults.expand[base::ArchiveCode(base::ArchiveType::kZip)] = false;
  config.defaults.expand[base::ArchiveCode(base::ArchiveType::kArj)] = true;
  Run(true);
  auto archives = AllRecords(catalog.archives);
  EXPECT_EQ(FindRecord(archives, "DOCS.ZIP"), nullptr);
  // ARJ has no reader: its archive record comes without members.
  const CatalogRecord* arj = FindRecord(archives, "BACKUP.ARJ");
  ASSERT_NE(arj, nullptr);
  EXPECT_EQ(arj->archive_type, base::ArchiveCode(base::ArchiveType::kArj));
  auto files = AllRecords(catalog.files);
  // Unopened, DOCS.ZIP is a file record with archive type 0.
  const CatalogRecord* zip = FindRecord(files, "DOCS.ZIP");
  ASSERT_NE(zip, nullptr);
  EXPECT_EQ(zip->archive_type, 0);
  // No record names DOCS or BACKUP as its archive: neither archive contributed members.
  for (const StoredRecord& stored : files) {
    EXPECT_NE(stored.record.archive_name, "DOCS");
    EXPECT_NE(stored.record.archive_name, "BACKUP");
  }
}

// The blank image has no label, so even a quick run shows the dialog. The dialog's name becomes
// the label, and its category replaces the one in state.
TEST_F(ImageRunTest, AnEmptyDiskNamedInTheDialogGetsItsLabelAndNoMatchingFiles) {
  std::string image = MapImage("blank.img");
  state.category = "OLD";
  screen.dialog = [](CatalogDialogValues& values) {
    values.volume_name = "FRESHDISK";
    values.category = "NEW";
    return CatalogDialogEnd::kStart;
  };
  RunReport report = Run(true);  // quick, but unlabelled: the dialog is shown
  ASSERT_TRUE(report.walked);
  // The dialog was seeded with the category from state before the script changed it.
  EXPECT_EQ(screen.dialog_shown.category, "OLD");
  EXPECT_EQ(report.walk.result, dos::kNoMoreFiles);
  EXPECT_TRUE(screen.Logged("bottom: No matching files."));
  std::string label;
  ASSERT_EQ(drives.ReadLabel('A', label), dos::kOk);
  EXPECT_EQ(label, "FRESHDISK");
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].record.name, "FRESHDISK");
  // The disk had no label before the run, so the volume record's own volume name is empty.
  EXPECT_EQ(volumes[0].record.volume_name, "");
  EXPECT_EQ(volumes[0].record.category, "NEW");
  EXPECT_EQ(state.category, "NEW");
  EXPECT_TRUE(AllRecords(catalog.files).empty());
  // The outside check with mtools runs only when mlabel is on the PATH; without it the test relies
  // on drives.ReadLabel alone.
  if (system("command -v mlabel >/dev/null 2>&1") == 0) {
    std::string command = "MTOOLS_SKIP_CHECK=1 mlabel -s -i '" + image + "' :: > '" +
                          (folder / "mlabel.txt") + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    std::ifstream in(folder / "mlabel.txt");
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("FRESHDISK"), std::string::npos) << said;
  }
}

// The Volume Name field takes 12 characters, a label 11: the disk and its
// volume record go by the 11 the label holds, and the next quick run, which
// reads the label, updates that volume instead of adding a second one.
TEST_F(ImageRunTest, ATwelveCharacterVolumeNameIsCutToTheLabel) {
  // The field takes "TWELVECHARSX" (12 characters). The label holds 11, so both the disk and the
  // record end up as "TWELVECHARS".
  MapImage("blank.img");
  screen.dialog = [](CatalogDialogValues& values) {
    values.volume_name = "TWELVECHARSX";
    return CatalogDialogEnd::kStart;
  };
  ASSERT_TRUE(Run(false).walked);
  std::string label;
  ASSERT_EQ(drives.ReadLabel('A', label), dos::kOk);
  EXPECT_EQ(label, "TWELVECHARS");
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].record.name, "TWELVECHARS");

  // This second quick run reads the 11-character label, finds the volume stored under that name,
  // and so works in update mode without adding a second volume.
  RunReport again = Run(true);
  EXPECT_TRUE(again.update_mode);
  EXPECT_EQ(AllRecords(catalog.volumes).size(), 1u);
}

// Runs that end in their volume step write nothing and show nothing more.
TEST_F(ImageRunTest, RunsThatEndBeforeAnythingIsWritten) {
  // shown is the whole screen log expected from the run; arrange sets up the one thing that makes
  // the case end early.
  struct Case {
    const char* name;
    std::function<void(ImageRunTest&)> arrange;
    bool quick;
    std::vector<std::string> shown;
  };
  const std::string prompt = "prompt: Place a disk in drive A:";
  const Case cases[] = {
      {"Esc at the diskette prompt",
       [](ImageRunTest& t) { t.screen.prompt_keys = {kEscKey}; }, false, {prompt}},
      {"invalid drive", [](ImageRunTest& t) { t.config.defaults.drive_letter = 'E'; }, true, {}},
      {"drive mapped to nothing",
       [](ImageRunTest& t) { t.MapDrive('D', t.folder / "missing"); }, true, {"box: Drive D: is not ready"}},
      {"Cancel in the dialog",
       [](ImageRunTest& t) {
         // The dialog clears ZIP expansion and then cancels; the check after the run proves that
         // clearing was not stored.
         t.screen.dialog = [](CatalogDialogValues& v) {
           v.expand[base::ArchiveCode(base::ArchiveType::kZip)] = false;
           return CatalogDialogEnd::kCancel;
         };
       },
       false, {prompt, "dialog"}},
      {"both names blank",
       [](ImageRunTest& t) {
         // A blank volume name with no alias counts as no name, and the run ends when the kit ends
         // the dialog.
         t.screen.dialog = [](CatalogDialogValues& v) {
           v.volume_name = "  ";
           return CatalogDialogEnd::kEndedByKit;
         };
       },
       false, {prompt, "dialog"}},
      {"a label the folder cannot take",
       [](ImageRunTest& t) {
         // D: is mapped to a plain folder rather than an image, so the dialog's new volume name
         // cannot be written as a label, and the run ends with a box asking for an alias.
         t.MapDrive('D', t.folder.path());
         t.screen.dialog = [](CatalogDialogValues& v) {
           v.volume_name = "NEWNAME";
           return CatalogDialogEnd::kStart;
         };
       },
       true, {"dialog", "box: Drive D: takes no new label: give an Alias Name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts afresh: a new screen, a new copy of the image, drive A: and ZIP expansion
    // on, because earlier cases change these. The catalog itself is shared, so the empty-volume
    // check also covers every earlier case.
    screen = FakeRunScreen();
    MapImage("disk.img");
    config.defaults.drive_letter = 'A';
    config.defaults.expand[base::ArchiveCode(base::ArchiveType::kZip)] = true;
    c.arrange(*this);
    RunReport report = Run(c.quick);
    EXPECT_FALSE(report.walked);
    EXPECT_EQ(screen.log, c.shown);
    EXPECT_TRUE(AllRecords(catalog.volumes).empty());
    EXPECT_TRUE(config.defaults.expand[base::ArchiveCode(base::ArchiveType::kZip)]);  // Cancel stores nothing
  }
}

// A dialog ended by a posted command stores its expand settings and category, though nothing is
// catalogued.
TEST_F(ImageRunTest, DialogEndedByAHotKeyKeepsItsSettingsButCataloguesNothing) {
  MapImage("disk.img");
  screen.dialog = [](CatalogDialogValues& values) {
    values.expand[base::ArchiveCode(base::ArchiveType::kZip)] = false;
    values.expand[base::ArchiveCode(base::ArchiveType::kArj)] = true;  // not the dialog's to change
    values.category = "LATER";
    return CatalogDialogEnd::kPostedCommand;
  };
  EXPECT_FALSE(Run(false).walked);
  EXPECT_FALSE(config.defaults.expand[base::ArchiveCode(base::ArchiveType::kZip)]);
  // The script set ARJ on, yet ARJ stays off: only the expand settings the dialog shows are taken
  // from it.
  EXPECT_FALSE(config.defaults.expand[base::ArchiveCode(base::ArchiveType::kArj)]);
  EXPECT_EQ(state.category, "LATER");
  EXPECT_TRUE(AllRecords(catalog.volumes).empty());
}

// A screen whose second diskette box puts the image in place.
struct InsertingScreen : FakeRunScreen {
  // from is copied onto to on the second prompt. The first prompt thus finds the drive not ready,
  // and the run must ask again.
  std::string from, to;
  int boxes = 0;
  // Counts each diskette box and places the image before the second one is answered, then answers
  // as the plain fake would.
  int DiskettePrompt(std::string_view text) override {
    if (++boxes == 2) CopyFile(from, to);
    return FakeRunScreen::DiskettePrompt(text);
  }
};

TEST_F(ImageRunTest, TheDisketteWaitRepeatsUntilTheDriveIsReady) {
  // later.img does not exist yet, so drive A: is mapped to nothing until InsertingScreen copies
  // the fixture there.
  std::string image = folder / "later.img";
  MapDrive('A', image);
  InsertingScreen inserting;
  inserting.from = FixturePath("cataloging/disk.img");
  inserting.to = image;
  // The context is built by hand so that the run talks to the inserting screen instead of the
  // fixture's own.
  RunContext context{catalog, config.defaults, drives, state, inserting};
  EXPECT_TRUE(RunCataloging(context, false).walked);
  EXPECT_EQ(inserting.boxes, 2);

  // With Request Disk Load off no box is shown; Esc typed while waiting ends it.
  std::filesystem::remove(image);
  // With the box off, the run waits on its own, polling keys. The four zeros keep it waiting and
  // the Esc after them ends the run; the log shows idling but no prompt.
  config.defaults.request_disk_load = false;
  FakeRunScreen waiting;
  waiting.waiting_keys = {0, 0, 0, 0, kEscKey};
  RunContext waiting_context{catalog, config.defaults, drives, state, waiting};
  EXPECT_FALSE(RunCataloging(waiting_context, false).walked);
  EXPECT_FALSE(waiting.Logged("prompt"));
  EXPECT_TRUE(waiting.Logged("idle"));
}

// A damaged image whose EMPTYDIR entry points at UTIL's clusters: the
// directory is walked once and the second way into it counts as unreadable.
TEST_F(ImageRunTest, ADirectoryReachedTwiceIsWalkedOnce) {
  std::string image = MapImage("disk.img");
  // Patches the image in place. Only its first 8192 bytes are searched, where the test expects the
  // root directory.
  std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
  std::string head(8192, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Each search is an 11-character padded 8.3 name followed by the directory attribute byte 0x10.
  size_t util = head.find("UTIL       \x10");
  size_t empty = head.find("EMPTYDIR   \x10");
  ASSERT_NE(util, std::string::npos);
  ASSERT_NE(empty, std::string::npos);
  // Offset 26 of a FAT directory entry holds the low word of the first cluster. Copying UTIL's two
  // bytes there makes EMPTYDIR lead into UTIL's clusters.
  file.seekp(static_cast<std::streamoff>(empty + 26));
  file.write(head.data() + util + 26, 2);  // the first cluster
  file.close();

  RunReport report = Run(true);
  // The second way into UTIL counts as one unreadable directory. The walk is then incomplete, but
  // TOOL.COM is still recorded once.
  EXPECT_EQ(report.walk.unreadable, 1);
  EXPECT_FALSE(report.walk.Complete());
  auto files = AllRecords(catalog.files);
  int tools = 0;
  for (const StoredRecord& stored : files) tools += stored.record.name == "TOOL.COM";
  EXPECT_EQ(tools, 1);
  EXPECT_TRUE(screen.Logged("box: " + UnreadableMessage(1)));
}

}  // namespace
}  // namespace vorn::cataloging::testing
