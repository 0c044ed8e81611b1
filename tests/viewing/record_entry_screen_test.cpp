// The record entry screen on a headless display: its fields per record
// kind, the title, the notes editor, and what it answers.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog_test_support.h"
#include "viewer_screen_support.h"
#include "viewing/record_entry_screen.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::testing::ArchiveRecord;
using catalog::testing::FileRecord;
using catalog::testing::MemberRecord;
using catalog::testing::VolumeRecord;
namespace keys = kit::keys;

// Runs the entry screen against the headless display of ViewerScreenTest, with keys queued before
// Edit starts.
class EntryScreenTest : public testing::ViewerScreenTest {
 protected:
  // ref is the record number put in the title; 0 gives a title without a number, as in the archive
  // case.
  bool Edit(CatalogRecord& record, int32_t ref = 5) { return EditRecord(context(), record, ref); }

  // The category "Text" is the field that has the focus when the screen opens: two Backspaces and
  // "xt2" turn it into "Text2". The directory is longer than its field, so the screen cuts it at
  // the box's edge.
  CatalogRecord File() {
    CatalogRecord f = FileRecord("README.TXT", "DISK1", 1234, "A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LEVEL\\");
    f.notes = std::string("line one\r\nline two") + catalog::kNotesEnd;
    f.category = "Text";
    return f;
  }
};

// Only the fields that apply to a record's kind are shown; the title
// carries the record number.
TEST_F(EntryScreenTest, ShowsTheFieldsOfEachKind) {
  // screen is the expected dump of screen rows 4 to 12: the box, its title and each field row.
  struct Case {
    CatalogRecord record;
    int32_t ref;
    std::string screen;
  };
  // Each kind shows its own count field: Nr of Files and Capacity for a volume, Number of Files
  // for an archive, Compressed for files and members. The volume name "disk1" is shown upper-cased
  // as "DISK1".
  CatalogRecord volume = VolumeRecord("disk1");
  volume.file_count = 12;
  CatalogRecord archive = ArchiveRecord("DOCS.ZIP", "DISK1");
  archive.file_count = 3;
  const Case cases[] = {
      {volume, 7,
       "                     ┌───────────── Modifying Record # 7 ─────────────┐\n"
       "                     │                                                │\n"
       "                     │                           Nr of Files:     12  │\n"
       "                     │    File Name: DISK1         Category:          │\n"
       "                     │                                                │\n"
       "                     │ Size:       1000     Capacity:       2000      │\n"
       "                     │ Date/Time: 04/23/83  01:00:00                  │\n"
       "                     │    Notes:                                      │\n"
       "                     └────────────────────────────────────────────────┘\n"},
      {archive, 0,
       "                     ┌────────────────── Modifying ───────────────────┐\n"
       "                     │  Volume Name: DISK1                            │\n"
       "                     │                                                │\n"
       "                     │    File Name: DOCS.ZIP      Category:          │\n"
       "                     │ SubDirectory: \\                                │\n"
       "                     │ Size:        500     Number of Files:      3   │\n"
       "                     │ Date/Time: 04/23/83  01:00:00                  │\n"
       "                     │    Notes:                                      │\n"
       "                     └────────────────────────────────────────────────┘\n"},
      {File(), 12345,
       "                     ┌─────────── Modifying Record # 12345 ───────────┐\n"
       "                     │  Volume Name: DISK1                            │\n"
       "                     │ Archive Name: .                                │\n"
       "                     │    File Name: README.TXT    Category: Text     │\n"
       "                     │ SubDirectory: A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LE │\n"
       "                     │ Size:       1234     Compressed:          0    │\n"
       "                     │ Date/Time: 04/23/83  01:00:00                  │\n"
       "                     │    Notes:                                      │\n"
       "                     └────────────────────────────────────────────────┘\n"},
      {MemberRecord("A.TXT", "DOCS", 9, "DISK1"), 3,
       "                     ┌───────────── Modifying Record # 3 ─────────────┐\n"
       "                     │  Volume Name: DISK1                            │\n"
       "                     │ Archive Name: DOCS.ZIP                         │\n"
       "                     │    File Name: A.TXT         Category:          │\n"
       "                     │ SubDirectory: \\                                │\n"
       "                     │ Size:         80     Compressed:         40    │\n"
       "                     │ Date/Time: 04/23/83  01:00:00                  │\n"
       "                     │    Notes:                                      │\n"
       "                     └────────────────────────────────────────────────┘\n"},
  };
  // Each case takes one snapshot while the screen waits, then Esc leaves it, so Edit answers false
  // and the record is kept as it was.
  for (const Case& c : cases) {
    snapshots.clear();
    CatalogRecord record = c.record;
    Snap();
    Key(keys::kEsc);
    EXPECT_FALSE(Edit(record, c.ref));
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].Dump(4, 12), c.screen) << c.record.name;
  }
}

// The bottom row says how to leave whichever part has the keys: the notes
// editor, or the screen (also once the notes are left).
TEST_F(EntryScreenTest, NotesAreEditedBelowAndLeftOnlyWithCtrlEnter) {
  // There are three snapshots: the screen before the notes, the notes editor, and the screen
  // again. Esc does nothing inside the notes. Ctrl-End moves to the end, so "!" follows "line
  // two". The first Ctrl-Enter leaves the notes and the second keeps the record.
  CatalogRecord record = File();
  Snap();
  Keys({keys::kTab, keys::kEnter});  // category, then notes
  Snap();
  Key(keys::kCtrlEnd);
  Key(keys::kEsc);  // means nothing in the notes
  Type("!");
  Key(keys::kCtrlEnter);
  Snap();
  Key(keys::kCtrlEnter);
  EXPECT_TRUE(Edit(record));
  EXPECT_EQ(record.notes, std::string("line one\r\nline two!") + catalog::kNotesEnd);
  ASSERT_EQ(snapshots.size(), 3u);
  const std::string screen_help =
      "         Press <^Enter> to keep the record, <Esc> to leave it as it was         ";
  EXPECT_EQ(snapshots[0].Text(25), screen_help);
  EXPECT_EQ(snapshots[1].Text(25),
            "        Press <^Enter> when done editing notes to return to entry screen        ");
  // The notes text starts at screen row 14, column 23.
  EXPECT_EQ(snapshots[1].Text(14, 23, 9), "line one ");
  EXPECT_EQ(snapshots[2].Text(25), screen_help);
  // Once Edit returns, the help row is blank again.
  EXPECT_EQ(Row(25), std::string(80, ' '));
}

// Starting from notes that hold only the end mark, 430 typed bytes are cut so the notes, end mark
// included, are exactly kMaxNotesLength long. The keys past that are dropped.
TEST_F(EntryScreenTest, NotesHoldAtMost421BytesWithTheEndMark) {
  CatalogRecord record = File();
  record.notes = std::string(1, catalog::kNotesEnd);
  Keys({keys::kTab, keys::kEnter});
  Type(std::string(430, 'n'));
  Keys({keys::kCtrlEnter, keys::kCtrlEnter});
  EXPECT_TRUE(Edit(record));
  EXPECT_EQ(record.notes.size(), static_cast<size_t>(catalog::kMaxNotesLength));
  EXPECT_EQ(record.notes.back(), catalog::kNotesEnd);
}

// Ctrl-Enter and the control-character pairs Ctrl-K Ctrl-D and Ctrl-K Ctrl-Q each accept the
// screen and store the category; Esc refuses it. In every case the directory is left as it was,
// and none of these keys posts a command.
TEST_F(EntryScreenTest, TheCategoryIsTakenWhenAccepted) {
  struct Case {
    std::initializer_list<kit::KeyCode> end;
    bool accepted;
  };
  const Case cases[] = {
      {{keys::kCtrlEnter}, true},
      {{kit::CharKey(11), kit::CharKey(4)}, true},   // Ctrl-K Ctrl-D
      {{kit::CharKey(11), kit::CharKey(17)}, true},  // Ctrl-K Ctrl-Q
      {{keys::kEsc}, false},
  };
  for (const Case& c : cases) {
    CatalogRecord record = File();
    Keys({keys::kBackspace, keys::kBackspace});
    Type("xt2");
    Keys(c.end);
    EXPECT_EQ(Edit(record), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(record.category, "Text2");
    }
    EXPECT_EQ(record.directory, File().directory);
  }
  EXPECT_EQ(posted.Code(), 0);
}

// F5 inside the notes only ends the notes editor, so the "x" goes to the entry screen. Alt-X from
// the screen then posts Exit, and Edit answers false.
TEST_F(EntryScreenTest, HotKeysLeaveTheNotesButPostFromTheScreen) {
  CatalogRecord record = File();
  Keys({keys::kTab, keys::kEnter, keys::kF5});  // leaves the notes, posts nothing
  Type("x");                                     // back in the entry screen
  Key(keys::kAltX);
  EXPECT_FALSE(Edit(record));
  EXPECT_EQ(posted.Code(), kit::cmd::kExit);
}

}  // namespace
}  // namespace vorn::viewing
