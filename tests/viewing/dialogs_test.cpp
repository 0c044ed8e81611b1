// The "[ Viewer Options ]" dialogs on a headless display: the view
// selector dialog and the sequence dialog with the Order command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog_test_support.h"
#include "viewer_screen_support.h"
#include "viewing/record_filter.h"
#include "viewing/selector_dialog.h"
#include "viewing/sequence_dialog.h"

namespace vorn::viewing {
namespace {

using catalog::CatalogRecord;
using catalog::RecordKind;
using catalog::testing::FileRecord;
using catalog::testing::VolumeRecord;
namespace keys = kit::keys;

// Two volumes and two files on different volumes, placed so that name order and volume order
// disagree.
class DialogsTest : public testing::ViewerScreenTest {
 protected:
  void SetUp() override {
    ViewerScreenTest::SetUp();
    Add(VolumeRecord("DISK1"));
    Add(VolumeRecord("GAMES"));
    Add(FileRecord("B.TXT", "DISK1"));
    Add(FileRecord("A.TXT", "GAMES"));
  }
  bool Selector() {
    ViewerState state(catalog.files);
    // Runs the dialog over a fresh ViewerState on the files; it edits the fileblock's stored
    // selector, and the return value depends on how the dialog ended.
    return RunSelectorDialog(context(), state);
  }
  static std::vector<std::string> UserOrder(catalog::CatalogFileblock& fileblock) {
    std::vector<std::string> names;
    // Lists name/volume pairs in user-index order.
    for (const CatalogRecord& r : UserIndexRecords(fileblock)) names.push_back(r.name + "/" + r.volume_name);
    return names;
  }
};

TEST_F(DialogsTest, TheSelectorDialogShowsTheStoredSelector) {
  config::ViewSelector& stored = catalog.files.selector();
  stored.mode = config::kSelectComment;
  stored.wild_card_mask = "*.txt";
  stored.category_names = "games,util";
  stored.comment_mask = "old disk;copy";
  stored.ignore_case = true;
  stored.volume_names = "GAMES";
  // The snapshot and Esc are queued before the dialog runs, so the snapshot shows the dialog as
  // first drawn and Esc then closes it.
  Snap();
  Key(keys::kEsc);
  EXPECT_FALSE(Selector());
  ASSERT_EQ(snapshots.size(), 1u);
  // The lower-case mask *.txt is shown upper-cased, the radio mark is on Comment, and the Ignore
  // Case box is checked.
  EXPECT_EQ(snapshots[0].Dump(3, 23),
            "      ╔═══════════════════════[ Viewer Options ]═══════════════════════╗\n"
            "      ►  View Selector                            Volume Names         ◄\n"
            "      ║  ( ) All                                  DISK1        ↑       ║\n"
            "      ║  ( ) Imbedded                             GAMES        ▒       ║\n"
            "      ║  ( ) Wildcard                                          ▒       ║\n"
            "      ║  ( ) Category                                          ▒       ║\n"
            "      ║  (•) Comment                                           ■       ║\n"
            "      ║  ( ) Volume                                            ↓       ║\n"
            "      ║                                                                ║\n"
            "      ║  Wild Card Mask       *.TXT                                    ║\n"
            "      ║  Imbedded String Mask                                          ║\n"
            "      ║  Category Names       games,util                               ║\n"
            "      ║  Comment String Mask  old disk;copy                            ║\n"
            "      ║                                                                ║\n"
            "      ║                       [■] Ignore Case                          ║\n"
            "      ║                                                                ║\n"
            "      ║                                                                ║\n"
            "      ║                           OK    ▄     Cancel  ▄                ║\n"
            "      ║                        ▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀                ║\n"
            "      ║                                                                ║\n"
            "      ╚════════════════════════════════════════════════════════════════╝\n");
  // The stored volume is highlighted (the thumb is at the list's end), so
  // O&K keeps it.
  Key(keys::kEnter);
  EXPECT_TRUE(Selector());
  // OK keeps GAMES because it was the highlighted volume.
  EXPECT_EQ(stored.volume_names, "GAMES");
}

// Whatever ends the dialog, what was typed stays in the selector, which
// goes back into the fileblock; only O&K takes the highlighted volume.
TEST_F(DialogsTest, TheSelectorGoesBackIntoTheFileblockHoweverTheDialogEnds) {
  // Each case types the same edits, ends the dialog its own way, and gives the expected return
  // value, stored volume and posted command.
  struct Case {
    std::vector<kit::KeyCode> end;
    bool shown;
    std::string volume_names;
    int posted;
  };
  const Case cases[] = {
      {{keys::kEnter}, true, "GAMES", 0},
      {{keys::kEsc}, false, "", 0},
      {{keys::kTab, keys::kTab, keys::kEnter}, false, "", 0},  // Cancel
      {{keys::kAltX}, true, "", kit::cmd::kExit},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh selector and an empty post queue, so earlier cases leave
    // nothing behind.
    catalog.files.selector() = config::FreshViewSelector();
    posted.Clear();
    Keys({kit::AltLetter('S')});  // the comment string mask
    Type("copy");
    Keys({keys::kTab, kit::CharKey(' ')});  // Ignore Case
    // Down moves the list highlight from DISK1 to GAMES.
    Keys({keys::kTab, keys::kDown});        // the volume names: GAMES
    for (kit::KeyCode key : c.end) Key(key);
    // Alt-X ends the dialog with true but without OK, so the volume is not taken and the exit
    // command is posted.
    EXPECT_EQ(Selector(), c.shown);
    const config::ViewSelector& stored = catalog.files.selector();
    // Typed text and the checkbox are kept in every case, Esc and Cancel included.
    EXPECT_EQ(stored.comment_mask, "copy");
    EXPECT_TRUE(stored.ignore_case);
    EXPECT_EQ(stored.volume_names, c.volume_names);
    EXPECT_EQ(posted.Code(), c.posted);
  }
}

TEST_F(DialogsTest, OkWithNoVolumesStoresNoVolumeName) {
  // With an empty volume list, OK has nothing to take and clears the earlier DISK1.
  catalog.volume_list.Clear();
  catalog.files.selector().volume_names = "DISK1";
  Key(keys::kEnter);
  EXPECT_TRUE(Selector());
  EXPECT_EQ(catalog.files.selector().volume_names, "");
}

TEST_F(DialogsTest, TheSequenceDialog) {
  Snap();
  // Three backspaces clear the shown NST before typing.
  Keys({keys::kBackspace, keys::kBackspace, keys::kBackspace});
  Type("vn");
  Key(keys::kEnter);
  // Lower-case input comes back upper-cased.
  EXPECT_EQ(RunSequenceDialog(context(), "NST"), "VN");
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].Dump(7, 19),
            "      ╔══[ Viewer Options ]═══╗\n"
            "      ► Sequence  NST         ◄\n"
            "      ║ Use \"N\" = Name        ║\n"
            "      ║ \"C\" = Category        ║\n"
            "      ║ \"S\" = Size            ║\n"
            "      ║ \"T\" = DateTime        ║\n"
            "      ║ \"E\" = Extention       ║\n"
            "      ║ \"D\" = SubDir          ║\n"
            "      ║ \"V\" = Volm Name       ║\n"
            "      ║ \"A\" = Arch Name       ║\n"
            "      ║    OK   ▄   Cancel ▄  ║\n"
            "      ║  ▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀  ║\n"
            "      ╚═══════════════════════╝\n");

  // Esc, Cancel and the hot keys keep the letters as they were.
  for (std::vector<kit::KeyCode> end : {std::vector<kit::KeyCode>{keys::kEsc},
                                        {keys::kTab, keys::kTab, keys::kEnter},
                                        {keys::kF5}}) {
    // The typed X is discarded by each way of leaving.
    Type("X");
    for (kit::KeyCode key : end) Key(key);
    EXPECT_EQ(RunSequenceDialog(context(), "NST"), "NST");
  }
  // F5 ends the dialog and posts the quick-update command, the last post made.
  EXPECT_EQ(posted.Code(), kit::cmd::kQuickUpdate);
}

TEST_F(DialogsTest, TheOrderCommandRebuildsTheUserIndexAndAlwaysWritesTheSettings) {
  // The user index starts in name order, A before B.
  EXPECT_EQ(UserOrder(catalog.files), (std::vector<std::string>{"A.TXT/GAMES", "B.TXT/DISK1"}));
  Keys({keys::kBackspace, keys::kBackspace, keys::kBackspace});
  Type("VN");
  Key(keys::kEnter);
  // VN orders by volume, then name, so DISK1's B.TXT now comes first; the letters are stored in
  // the fileblock and the settings are written once.
  RunOrderCommand(context(), RecordKind::kFile);
  EXPECT_EQ(catalog.files.sequence_letters(), "VN");
  EXPECT_EQ(UserOrder(catalog.files), (std::vector<std::string>{"B.TXT/DISK1", "A.TXT/GAMES"}));
  EXPECT_EQ(settings_written, 1);

  // Esc leaves the letters unchanged, but the settings are written again all the same.
  Key(keys::kEsc);
  RunOrderCommand(context(), RecordKind::kFile);
  EXPECT_EQ(catalog.files.sequence_letters(), "VN");
  EXPECT_EQ(settings_written, 2);
}

}  // namespace
}  // namespace vorn::viewing
