// The catalog viewer on a headless display: the list window (heading,
// rows, markers, status line), its commands and its ways to end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog_test_support.h"
#include "catalog/keys.h"
#include "config/colour_defaults.h"
#include "viewer_screen_support.h"
#include "viewing/record_filter.h"
#include "viewing/viewer_commands.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::RecordKind;
using catalog::testing::ArchiveRecord;
using catalog::testing::FileRecord;
using catalog::testing::MemberRecord;
using catalog::testing::VolumeRecord;
namespace keys = kit::keys;

// Each test starts from seven records: volumes DISK1 and GAMES, the archive DOCS.ZIP on DISK1,
// README.TXT on both volumes, PLAY.EXE on GAMES and the member A.TXT of DOCS on DISK1. Only the
// DISK1 README has notes and a category. The refs of that README and of the member are kept so
// that tests can read them back after the viewer runs.
class ViewerTest : public testing::ViewerScreenTest {
 protected:
  void SetUp() override {
    // The base SetUp runs before any Add, so the records go into the catalog it prepares.
    ViewerScreenTest::SetUp();
    Add(VolumeRecord("DISK1"));
    Add(VolumeRecord("GAMES", 300000));
    Add(ArchiveRecord("DOCS.ZIP", "DISK1"));
    CatalogRecord readme = FileRecord("README.TXT", "DISK1", 1234, "\\DOC\\");
    // The notes end with the catalog's end marker, and a line break splits them. The comment
    // column in a later test shows only "first".
    readme.notes = std::string("first\r\nsecond") + catalog::kNotesEnd;
    readme.category = "TEXT";
    // readme_ref is the ref returned by Add; tests read the stored record through it.
    readme_ref = Add(readme);
    Add(FileRecord("README.TXT", "GAMES", 99));
    Add(FileRecord("PLAY.EXE", "GAMES", 250000, "\\GAMES\\"));
    member_ref = Add(MemberRecord("A.TXT", "DOCS", 9, "DISK1"));
  }

  // The name column of the list rows in a snapshot, trimmed.
  static std::vector<std::string> NameColumn(const Snapshot& shot, int first_row = 4, int rows = 6) {
    std::vector<std::string> names;
    for (int row = first_row; row < first_row + rows; ++row) {
      // Columns 27 to 40 hold the comment and duplicate markers as well as the name, so a result
      // such as "♫+README.TXT" keeps its markers.
      std::string name = shot.Text(row, 27, 14);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      while (!name.empty() && name.front() == ' ') name.erase(0, 1);
      // Blank rows are dropped, so a list shorter than the rows checked gives fewer names.
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }
  CatalogRecord Read(catalog::CatalogFileblock& fileblock, int32_t ref) {
    CatalogRecord record;
    // If the read fails, the test is marked failed but goes on, and the record returned is
    // default-constructed.
    EXPECT_TRUE(fileblock.ReadRecord(ref, record));
    return record;
  }

  // Both refs stay zero until SetUp stores the refs returned by Add.
  int32_t readme_ref = 0;
  int32_t member_ref = 0;
};

using Names = std::vector<std::string>;

TEST_F(ViewerTest, FileListShowsHeadingRowsMarkersAndStatusLine) {
  Key(keys::kEnter);  // the Viewer Options dialog as it stands
  // Keys and Snap calls only queue steps. They run when View starts, so snapshots stays empty
  // until View and is checked after it.
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kFile);
  ASSERT_EQ(snapshots.size(), 1u);
  const Snapshot& shot = snapshots[0];
  // Both README.TXT rows carry + as duplicates. Only the DISK1 one, which has notes, carries ♫.
  // The scroll marks run down the right border.
  EXPECT_EQ(shot.Dump(2, 8),
            "╔[■]═══════════════════════════════════════════════════════════════════════════╗\n"
            "║Volume      Archive      Name              Size    Date     Time     Directory║\n"
            "║DISK1       DOCS.ZIP       A.TXT                80 04/23/83 01:00 am \\        ↑\n"
            "║GAMES       .              PLAY.EXE        250,000 04/23/83 01:00 am \\GAMES\\  ▒\n"
            "║GAMES       .             +README.TXT           99 04/23/83 01:00 am \\        ▒\n"
            "║DISK1       .            ♫+README.TXT        1,234 04/23/83 01:00 am \\DOC\\    ▒\n"
            "║                                                                              ▒\n");
  EXPECT_EQ(shot.Text(24, 1, 4), "╚←■▒");
  EXPECT_EQ(shot.Text(25),
            "F8-Print; Del-Delete; arrow keys-move; Esc-Quit ░ Duplicate = +; Comment = ♫    ");

  // The attributes are compared with the default colour set for view screens, not with fixed
  // values, so a change to those defaults does not break this test.
  const kit::ColourSet viewer = config::DefaultColourSet(config::ColourRecord::kViewScreens);
  EXPECT_EQ(shot.Attr(2, 3), viewer.Attr(kit::role::kHighlight, true));
  EXPECT_EQ(shot.Attr(2, 4), viewer.Attr(kit::role::kSelectionBar, true));
  EXPECT_EQ(shot.Attr(2, 5), viewer.Attr(kit::role::kText, true));
  EXPECT_EQ(shot.Attr(1, 25), viewer.Attr(kit::role::kStatusLine, true));
  // The status line is blanked when the viewer ends.
  EXPECT_EQ(Row(25), std::string(80, ' '));
}

TEST_F(ViewerTest, RowsKeepTheirFirst192CharactersWhenScrolledSideways) {
  config::ColumnLayout& layout = config.Layout(config::ListKind::kFile, config::Device::kScreen);
  // The comment column is moved far right with a width of 20, so only its start fits inside the
  // scrolled window.
  layout.column[config::kCommentColumn].position = 188;
  layout.column[config::kCommentColumn].width = 20;
  Key(keys::kEnter);
  // Two hundred Right presses go past the widest scroll, so the window comes to rest at its right
  // limit, as the check below expects. 188 + 5 - 1 = 192 gives the five characters shown.
  for (int i = 0; i < 200; ++i) Key(keys::kRight);
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kFile);
  ASSERT_EQ(snapshots.size(), 1u);
  // The window's 78 columns show characters 115 to 192: the comment laid
  // at 188 shows its first five characters, nothing of it beyond.
  EXPECT_EQ(snapshots[0].Text(7, 70, 10), "     first");
}

TEST_F(ViewerTest, EnterEditsCategoryAndNotesAndKeepsTheWholePath) {
  CatalogRecord deep = FileRecord("ZED.TXT", "DISK1", 5, "A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LEVEL\\");
  ASSERT_EQ(deep.directory.size(), 36u);
  const int32_t ref = Add(deep);
  Key(keys::kEnter);
  Key(keys::kEnd);     // ZED.TXT is last
  Key(keys::kEnter);   // the entry screen, in the category field
  Type("misc");
  // Tab moves from the category to the notes field, and Enter opens the notes editor there.
  Keys({keys::kTab, keys::kEnter});  // the notes
  Type("old");
  Key(keys::kEsc);     // stays in the notes editor
  Type(" disk");
  Key(keys::kCtrlEnter);  // back to the entry screen
  Key(keys::kCtrlEnter);  // accepted
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kFile);

  const CatalogRecord stored = Read(catalog.files, ref);
  EXPECT_EQ(stored.category, "misc");
  // The Esc between the two typed parts did not discard "old", and the stored notes gain the end
  // marker.
  EXPECT_EQ(stored.notes, std::string("old disk") + catalog::kNotesEnd);
  EXPECT_EQ(stored.directory, deep.directory);
  EXPECT_EQ(memory_redrawn, 1);
  ASSERT_EQ(snapshots.size(), 1u);
  // Row 8 is the fifth list row, where End put ZED.TXT. It now shows ♫ for its new notes and no +
  // because it has no duplicate.
  EXPECT_EQ(snapshots[0].Text(8, 27, 10), "♫ ZED.TXT ");
}

TEST_F(ViewerTest, CancelledEditLeavesTheRecordAsItWas) {
  const CatalogRecord before = Read(catalog.files, readme_ref);
  Key(keys::kEnter);
  // Three Downs from the top reach the fourth row, the DISK1 README.TXT.
  Keys({keys::kDown, keys::kDown, keys::kDown, keys::kEnter});
  Type("X");
  Keys({keys::kTab, keys::kEnter});
  Type("more");
  // Ctrl-Enter leaves the notes editor, the first Esc cancels the entry screen, and the second
  // ends the viewer.
  Keys({keys::kCtrlEnter, keys::kEsc, keys::kEsc});
  View(RecordKind::kFile);
  EXPECT_TRUE(catalog::EqualRec(Read(catalog.files, readme_ref), before));
  // memory_redrawn is 1 here as well, the same as after the accepted edit in the test above.
  EXPECT_EQ(memory_redrawn, 1);
}

TEST_F(ViewerTest, DelRemovesAFileAlone) {
  Key(keys::kEnter);
  Key(keys::kDel);  // A.TXT, a member of DOCS.ZIP
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kFile);
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(NameColumn(snapshots[0]), (Names{"PLAY.EXE", "+README.TXT", "♫+README.TXT"}));
  // DOCS.ZIP is still indexed, so deleting a member leaves its archive in place.
  EXPECT_EQ(catalog.archives.UsedKeys(catalog::kNameIndex), 1);
  // The file statistics drop from four records to three along with the index.
  EXPECT_EQ(catalog.files.statistics().record_count, 3);
}

TEST_F(ViewerTest, DelOnAVolumeRemovesItsArchivesAndFiles) {
  Key(keys::kEnter);
  Key(keys::kDel);  // DISK1
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kVolume);
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].Text(4, 2, 10), "  GAMES   ");
  // Only the two GAMES files remain. Deleting DISK1 took its archive and its two files with it.
  EXPECT_EQ(catalog.archives.UsedKeys(catalog::kNameIndex), 0);
  EXPECT_EQ(catalog.files.UsedKeys(catalog::kNameIndex), 2);
  // The selector's volume name list loses DISK1 at once.
  EXPECT_EQ(catalog.volume_list.names().size(), 1u);
}

TEST_F(ViewerTest, AltRRenamesAVolumeWithItsArchivesAndFiles) {
  Key(keys::kEnter);
  Key(keys::kAltR);
  Snap();
  Type("BACKUP");
  Key(keys::kEnter);
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kVolume);
  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_EQ(snapshots[0].Text(5, 20, 25), "Enter a new volume name: ");
  EXPECT_EQ(snapshots[1].Text(4, 2, 10), "  BACKUP  ");
  // The archive and the member now belong to BACKUP; the list of volume
  // names offered by the selector holds the new name at once.
  std::string key = catalog.archives.BuildKey(ArchiveRecord("X.ZIP", "BACKUP"), 4);
  int32_t ref = 0;
  // The index 4 key comes from a record whose only field shared with DOCS.ZIP is the volume
  // BACKUP, and a key is found for it.
  EXPECT_TRUE(catalog.archives.FindKey(4, key, ref));
  // The file record itself is rewritten, not just its index keys.
  EXPECT_EQ(Read(catalog.files, readme_ref).volume_name, "BACKUP");
  EXPECT_TRUE(catalog.volume_list.Contains(catalog.volumes.BuildKey(VolumeRecord("BACKUP"), 1)));
}

TEST_F(ViewerTest, RenamingToATakenNameShowsTheEngineErrorAndChangesNothing) {
  Key(keys::kEnter);
  Key(keys::kAltR);
  Type("GAMES");
  Key(keys::kEnter);
  Snap();
  Key(keys::kEnter);  // closes the message box
  // An empty name is submitted, and Esc then abandons a third attempt. None of the three attempts
  // changes anything.
  Key(keys::kAltR);   // an empty name
  Key(keys::kEnter);
  Key(keys::kAltR);   // Esc in the input box
  Type("OTHER");
  Key(keys::kEsc);
  Key(keys::kEsc);
  View(RecordKind::kVolume);
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].Text(5, 20, 15), "IsamError: 8103");
  EXPECT_EQ(Read(catalog.files, readme_ref).volume_name, "DISK1");
  EXPECT_TRUE(catalog.volume_list.Contains(catalog.volumes.BuildKey(VolumeRecord("DISK1"), 1)));
  // Both volume names are still offered, and neither GAMES nor OTHER was added.
  EXPECT_EQ(catalog.volume_list.names().size(), 2u);
}

TEST_F(ViewerTest, AltROnTheFileListAsksNothing) {
  Key(keys::kEnter);
  Key(keys::kAltR);
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kFile);
  ASSERT_EQ(snapshots.size(), 1u);
  // The status line still shows the list's own help, so no rename prompt took its place.
  EXPECT_EQ(snapshots[0].Text(25, 1, 8), "F8-Print");
}

TEST_F(ViewerTest, F8HandsTheListToThePrintHook) {
  int printed = 0;
  // The hook receives the archive kind, the archive screen layout, the archive fileblock, and
  // viewer state bound to that same fileblock.
  context().print_list = [&](ViewingContext&, RecordKind list, const config::ColumnLayout& layout,
                             catalog::CatalogFileblock& fileblock, ViewerState& filter) {
    ++printed;
    EXPECT_EQ(list, RecordKind::kArchive);
    EXPECT_EQ(layout, config.Layout(config::ListKind::kArchive, config::Device::kScreen));
    EXPECT_EQ(&fileblock, &catalog.archives);
    EXPECT_EQ(&filter.fileblock(), &catalog.archives);
  };
  Keys({keys::kEnter, keys::kF8, keys::kEsc});
  View(RecordKind::kArchive);
  EXPECT_EQ(printed, 1);
}

TEST_F(ViewerTest, EscInTheOptionsDialogShowsNoListButKeepsTheSelector) {
  // Alt-W selects wildcard mode in the options dialog before Esc leaves it.
  Keys({kit::AltLetter('W'), keys::kEsc});
  View(RecordKind::kFile);
  EXPECT_EQ(catalog.files.selector().mode, config::kSelectWildcard);
  // Row 3 stays blank, so no list window was drawn.
  EXPECT_EQ(Row(3), std::string(80, ' '));
}

TEST_F(ViewerTest, WildcardViewNarrowsTheList) {
  // Tab reaches the mask field, and the Backspaces erase what it held before *.exe is typed.
  Keys({kit::AltLetter('W'), keys::kTab, keys::kBackspace, keys::kBackspace, keys::kBackspace});
  Type("*.exe");
  Key(keys::kEnter);
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kFile);
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(NameColumn(snapshots[0]), (Names{"PLAY.EXE"}));
  // The mask is stored in upper case although it was typed in lower case.
  EXPECT_EQ(catalog.files.selector().wild_card_mask, "*.EXE");
}

TEST_F(ViewerTest, VolumeModeShowsTheVolumeChosenInThePickList) {
  Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown});  // Volume
  Keys({kit::AltLetter('N'), keys::kDown, keys::kEnter});                  // GAMES
  Snap();
  Key(keys::kEsc);
  View(RecordKind::kFile);
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(NameColumn(snapshots[0]), (Names{"PLAY.EXE", "+README.TXT"}));
  EXPECT_EQ(catalog.files.selector().mode, config::kSelectVolume);
  EXPECT_EQ(catalog.files.selector().volume_names, "GAMES");
}

// Alt-X, Alt-A and F5 post their command and close the viewer from the
// list, the options dialog and the entry screen alike.
TEST_F(ViewerTest, HotKeysPostTheirCommandAndCloseTheViewer) {
  struct Case {
    std::vector<kit::KeyCode> keys;
    int posted;
  };
  const std::vector<Case> cases = {
      {{keys::kEnter, keys::kAltX}, kit::cmd::kExit},
      {{keys::kEnter, keys::kF5}, kit::cmd::kQuickUpdate},
      {{keys::kAltA}, kit::cmd::kQuickUpdate},
      {{keys::kEnter, keys::kEnter, kit::CharKey('Q'), keys::kAltX}, kit::cmd::kExit},
  };
  // The fourth case opens the entry screen on A.TXT and types Q before Alt-X, so the member is
  // read first to check that nothing was saved.
  const CatalogRecord before = Read(catalog.files, member_ref);
  for (const Case& c : cases) {
    posted.Clear();
    for (kit::KeyCode key : c.keys) Key(key);
    Key(keys::kEnd);  // would be read by a viewer still open
    View(RecordKind::kFile);
    EXPECT_EQ(posted.Code(), c.posted);
    // The End key is still waiting, which shows the viewer closed before reading it.
    EXPECT_EQ(backend().PendingEntries(), 1u);
    // Draining removes the leftover End, so the next case starts with an empty queue.
    Drain();
  }
  EXPECT_TRUE(catalog::EqualRec(Read(catalog.files, member_ref), before));
}

TEST_F(ViewerTest, AListWithoutRowsIgnoresItsCommands) {
  // After the sequence change the file list shows no rows, as blank row 4 confirms below.
  ASSERT_TRUE(catalog.files.ChangeSequence("XYZ"));
  Keys({keys::kEnter, keys::kEnter, keys::kDel, keys::kF8});
  Snap();
  Key(keys::kEsc);
  int printed = 0;
  // The hook is set after the keys are queued. This still works because the keys run only inside
  // View.
  context().print_list = [&](auto&&...) { ++printed; };
  View(RecordKind::kFile);
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].Text(4, 2, 20), std::string(20, ' '));
  EXPECT_EQ(printed, 0);
  // All four files are still indexed, so Del on the empty list removed nothing.
  EXPECT_EQ(catalog.files.UsedKeys(catalog::kNameIndex), 4);
}

TEST_F(ViewerTest, AClickOnTheCloseMarkEndsTheViewer) {
  Key(keys::kEnter);
  // (3, 2) is where the ■ close mark sits in the border drawn above.
  backend().PushClick(3, 2);
  Key(keys::kEnd);
  View(RecordKind::kFile);
  EXPECT_EQ(backend().PendingEntries(), 2u);  // the button's release and End
  Drain();
}

}  // namespace
}  // namespace vorn::viewing
