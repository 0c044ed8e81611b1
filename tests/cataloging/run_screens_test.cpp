// The cataloging run's screens on the window kit, driven by scripted keys on
// the headless backend: the diskette prompt, the Catalog dialog, the
// Add/Update window, the abort check, and the Defaults dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "cataloging/add_update_window.h"
#include "cataloging/catalog_dialog.h"
#include "cataloging/cataloging_test_support.h"
#include "cataloging/defaults_dialog.h"
#include "cataloging/kit_run_screen.h"
#include "config/headless_forms.h"
#include "dos/dos_errors.h"
#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"

namespace vorn::cataloging::testing {
namespace {

namespace keys = kit::keys;
// Key codes the tests use as Alt-C, which jumps to the Category field, and Alt-Z, which toggles
// the ZIP check box.
constexpr kit::KeyCode kAltC = 0x2E00;
constexpr kit::KeyCode kAltZ = 0x2C00;

using config::testing::DefaultFormColours;

// A cataloging test whose run talks to the user through the real screens on
// a headless display.
class RunScreensTest : public CatalogingTest {
 public:
  // The headless forms are built after the base set-up. The backend, display and forms pointers
  // are borrowed from ui_, which owns them.
  void SetUp() override {
    CatalogingTest::SetUp();
    ui_ = std::make_unique<config::testing::HeadlessForms>();
    backend_ = &ui_->backend();
    display_ = &ui_->display();
    forms_ = &ui_->forms();
  }
  // The forms are released before the base tear-down, so no screen object outlives the fixture it
  // was built on.
  void TearDown() override {
    ui_.reset();
    CatalogingTest::TearDown();
  }

  // Runs with the real kit screens. Hot keys end up in posted_, and each call of the status redraw
  // callback adds one to status_redraws_.
  RunReport RunOnScreens(bool quick) {
    KitRunScreen kit_screen(*forms_, posted_, [this] { ++status_redraws_; });
    RunContext context{catalog, config.defaults, drives, state, kit_screen};
    return RunCataloging(context, quick);
  }

  // Keys and text are queued on the backend before the run starts and are read in order as the
  // screens wait for input.
  void Key(kit::KeyCode key) { backend_->PushKey(key); }
  void Type(const std::string& text) { backend_->PushText(text); }
  // Runs `check` on the screen when the run next waits for a key.
  template <typename F>
  void Then(F check) {
    backend_->PushTimeout();  // keeps the check out of the run's keyboard peeks
    backend_->PushAction([this, check](kit::HeadlessBackend&) { check(*this); });
  }
  // Returns raw screen bytes in the display's code page. Row(n) alone gives the whole 80-column
  // row.
  std::string Row(int row, int col = 1, int count = 80) {
    return display_->screen().RowBytes(row, col, count);
  }
  // Converts from CP437 to UTF-8 so that frames and check marks can be compared as plain string
  // literals.
  std::string Screen(int top, int bottom, int left, int right) {
    std::string out;
    for (int row = top; row <= bottom; ++row)
      out += base::Cp437ToUtf8(Row(row, left, right - left + 1)) + "\n";
    return out;
  }
  // Searches all 25 rows for the text, in raw bytes, so it suits ASCII text.
  bool Shows(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (Row(row).find(text) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<config::testing::HeadlessForms> ui_;
  kit::HeadlessBackend* backend_ = nullptr;
  kit::Display* display_ = nullptr;
  kit::MessageForms* forms_ = nullptr;
  // Collects the command a hot key posts from a dialog; the tests clear it between cases.
  kit::PostedCommand posted_;
  int status_redraws_ = 0;
};

// Reads the label of an image with mtools, as another program would.
std::string MtoolsLabel(const TempFolder& folder, const std::string& image) {
  // The output goes to a file in the test folder. A failing mlabel returns a marker string that no
  // label check will find.
  const std::string out = folder / "mlabel.txt";
  const std::string command =
      "MTOOLS_SKIP_CHECK=1 mlabel -s -i '" + image + "' :: > '" + out + "' 2>&1";
  if (system(command.c_str()) != 0) return "(mlabel failed)";
  std::ifstream in(out);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The 'Z' is pushed before the run. It must still be pending afterwards (one entry), which proves
// nothing read a key. The status line is redrawn exactly once.
TEST_F(RunScreensTest, QuickRunOfALabelledDiskAsksNothing) {
  MapImage("disk.img");
  Key(kit::CharKey('Z'));  // must still be there after the run: nothing waited for a key
  RunReport report = RunOnScreens(true);
  ASSERT_TRUE(report.walked);
  EXPECT_TRUE(report.walk.Complete());
  EXPECT_EQ(report.catalogued_name, "VORNDISK");
  EXPECT_EQ(backend_->PendingEntries(), 1u);
  EXPECT_EQ(status_redraws_, 1);
  EXPECT_EQ(AllRecords(catalog.volumes).size(), 1u);
  EXPECT_EQ(AllRecords(catalog.archives).size(), 3u);
  EXPECT_EQ(AllRecords(catalog.files).size(), 14u);
  // Every window is gone again; the notice too.
  EXPECT_FALSE(Shows("Add/Update"));
  EXPECT_FALSE(Shows("Flushing"));
}

TEST_F(RunScreensTest, ATypedVolumeNameBecomesTheLabelOfAnUnlabelledDisk) {
  const std::string image = MapImage("blank.img");
  // The first wait is the diskette prompt, whose text starts at column 20 of row 5.
  Then([](RunScreensTest& t) { EXPECT_EQ(t.Row(5, 20, 24), "Place a disk in drive A:"); });
  Key(keys::kEnter);
  Then([](RunScreensTest& t) {
    EXPECT_NE(t.Row(3, 9, 63).find("[ Catalog ]"), std::string::npos);
    EXPECT_EQ(t.Row(5, 12, 26), "Volume Name:              ");  // the disk has no label
  });
  // Typed in lower case and shown back as "FRESH DISK", so the Volume Name field's picture turns
  // letters to upper case and keeps the space.
  Type("fresh disk");  // the picture makes it upper case
  Key(kAltC);
  Type("Games");  // the category keeps its case
  Key(keys::kEnter);
  RunReport report = RunOnScreens(false);
  ASSERT_TRUE(report.walked);
  EXPECT_EQ(report.walk.result, dos::kNoMoreFiles);  // an empty disk
  std::string label;
  ASSERT_EQ(drives.ReadLabel('A', label), dos::kOk);
  EXPECT_EQ(label, "FRESH DISK");
  EXPECT_NE(MtoolsLabel(folder, image).find("FRESH DISK"), std::string::npos);
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].record.name, "FRESH DISK");
  EXPECT_EQ(volumes[0].record.volume_name, "");
  EXPECT_EQ(volumes[0].record.category, "Games");
  EXPECT_EQ(state.category, "Games");
}

// Enter answers the prompt, Tab moves from the prefilled Volume Name to Alias Name, and "backup"
// is stored as BACKUP.
TEST_F(RunScreensTest, AnAliasNamesTheVolumeAndTheLabelStays) {
  const std::string image = MapImage("disk.img");
  Key(keys::kEnter);  // the diskette prompt
  Key(keys::kTab);
  Type("backup");
  Key(keys::kEnter);
  RunReport report = RunOnScreens(false);
  ASSERT_TRUE(report.walked);
  auto volumes = AllRecords(catalog.volumes);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].record.name, "BACKUP");
  EXPECT_EQ(volumes[0].record.volume_name, "VORNDISK");
  for (const StoredRecord& stored : AllRecords(catalog.files))
    EXPECT_EQ(stored.record.volume_name, "BACKUP");
  // mtools still reads VORNDISK, so the alias never reached the disk's label.
  EXPECT_NE(MtoolsLabel(folder, image).find("VORNDISK"), std::string::npos);
}

// Esc at the prompt ends the run. The 'Z' after it stays queued, and the status line is never
// redrawn.
TEST_F(RunScreensTest, EscAtThePromptEndsTheRunBeforeAnything) {
  MapImage("disk.img");
  Key(keys::kEsc);
  Key(kit::CharKey('Z'));
  RunReport report = RunOnScreens(false);
  EXPECT_FALSE(report.walked);
  EXPECT_EQ(backend_->PendingEntries(), 1u);  // no dialog read a key
  EXPECT_TRUE(AllRecords(catalog.volumes).empty());
  EXPECT_EQ(status_redraws_, 0);
}

// Unticking ZIP (its hot key) and leaving the dialog: Cancel keeps the
// settings and catalogues nothing, Start stores them.
TEST_F(RunScreensTest, CancelInTheCatalogDialogKeepsTheExpandSettings) {
  // leave 0 means the Cancel button is reached with two Tabs. zip_expanded is the expected setting
  // after the run.
  struct Case {
    const char* name;
    kit::KeyCode leave;
    bool walked;
    bool zip_expanded;
  } cases[] = {{"Cancel button", 0, false, true},
               {"Esc", keys::kEsc, false, true},
               {"Start", keys::kEnter, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the ZIP setting (code 9, the type DOCS.ZIP records carry) and the category before
    // each case, since a Start case stores both.
    config.defaults.expand[9] = true;
    state.category = "KEEP";
    MapImage("disk.img");
    Key(keys::kEnter);
    // Alt-C moves to Category and appends "X" to "KEEP", and Alt-Z unticks ZIP. Only Start stores
    // either, giving "KEEPX" and ZIP off.
    Key(kAltC);
    Type("X");
    Key(kAltZ);
    if (c.leave != 0) {
      Key(c.leave);
    } else {
      Key(keys::kTab);  // to Start
      Key(keys::kTab);  // to Cancel
      Key(keys::kEnter);
    }
    RunReport report = RunOnScreens(false);
    EXPECT_EQ(report.walked, c.walked);
    EXPECT_EQ(config.defaults.expand[9], c.zip_expanded);
    EXPECT_EQ(state.category, c.walked ? "KEEPX" : "KEEP");
  }
}

// Blanks alone in Volume Name give the "diskette must be named" box over the still-open dialog.
// After the box is closed, a name typed in the next field lets Start go on, stored as "NAMED".
TEST_F(RunScreensTest, StartWithoutANameSaysTheDisketteMustBeNamed) {
  MapImage("blank.img");
  Key(keys::kEnter);  // the diskette prompt
  Type("   ");        // blanks are no name
  Key(keys::kEnter);
  Then([](RunScreensTest& t) {
    EXPECT_EQ(t.Row(5, 20, 22), "diskette must be named");
    EXPECT_NE(t.Row(3, 9, 63).find("[ Catalog ]"), std::string::npos);  // behind the box
  });
  Key(keys::kEnter);  // closes the box; the dialog goes on
  Key(keys::kTab);
  Type("named");
  Key(keys::kEnter);
  RunReport report = RunOnScreens(false);
  ASSERT_TRUE(report.walked);
  EXPECT_EQ(report.catalogued_name, "NAMED");
}

// Each hot key ends the dialog and the run. Alt-A and F5 post a quick update and Alt-X posts exit,
// and no volume is written in any case.
TEST_F(RunScreensTest, AHotKeyInTheCatalogDialogIsPostedAndEndsTheRun) {
  for (kit::KeyCode hot : {keys::kAltA, keys::kF5, keys::kAltX}) {
    MapImage("disk.img");
    posted_.Clear();
    Key(keys::kEnter);
    Key(hot);
    RunReport report = RunOnScreens(false);
    EXPECT_FALSE(report.walked);
    EXPECT_EQ(posted_.Code(), hot == keys::kAltX ? kit::cmd::kExit : kit::cmd::kQuickUpdate);
  }
  EXPECT_TRUE(AllRecords(catalog.volumes).empty());
}

TEST_F(RunScreensTest, AKeyWaitingEndsTheWalkAndIsUsedUpByIt) {
  MapImage("disk.img");
  // Dropping the disk letter makes the paths stored from A: and D: equal, so the second run
  // compares against the first run's records.
  config.defaults.add_disk_letter = false;  // the same paths on A: and D:
  RunReport report = RunOnScreens(true);  // a full run first
  ASSERT_TRUE(report.walk.Complete());
  const size_t files = AllRecords(catalog.files).size();

  // A key waiting in type-ahead makes the walk abort at its first check, and the walk uses that
  // key up.
  backend_->PushTypeAhead(kit::CharKey('Q'));
  // The ready check of A: reads a waiting key; D: has none.
  MapDrive('D', folder / "a.img");
  report = RunOnScreens(true);
  ASSERT_TRUE(report.walked);
  EXPECT_TRUE(report.walk.aborted);
  // An aborted walk leaves the old records alone: none are removed as inactive and the file count
  // stays the same.
  EXPECT_FALSE(report.removed_inactive);
  EXPECT_EQ(backend_->PendingEntries(), 0u) << "the Q must not reach the main menu";
  EXPECT_EQ(AllRecords(catalog.files).size(), files);
}

// The window is drawn on its own, without a run. The counts are right-aligned in six columns with
// thousands separators: 1234 shows as " 1,234" and 12345 as "12,345".
TEST_F(RunScreensTest, TheAddUpdateWindowShowsItsRowsAndCounts) {
  AddUpdateWindow window(*display_, DefaultFormColours().main_screen);
  window.Open("CATALOG", "VORNDISK");
  AddUpdateRows rows;
  rows.directory = "A:\\LEVELONE\\LEVELTWO";
  rows.archive_name = "DOCS.ZIP    ";
  rows.file_name = "README.TXT  ";
  rows.archives = 3;
  rows.archive_files = 1234;
  rows.dos_files = 12345;
  window.Show(rows);
  EXPECT_EQ(Screen(9, 19, 9, 71),
            "┌───────────────────────[ Add/Update ]────────────────────────┐\n"
            "│  Catalog Name: CATALOG                                      │\n"
            "│   Volume name: VORNDISK                                     │\n"
            "│  subDirectory:A:\\LEVELONE\\LEVELTWO                          │\n"
            "│  Archive name:DOCS.ZIP                                      │\n"
            "│     File name:README.TXT                                    │\n"
            "│                                                             │\n"
            "│      Archives:     3                                        │\n"
            "│ Archive Files: 1,234                                        │\n"
            "│     DOS Files:12,345                                        │\n"
            "└─────────────────────────────────────────────────────────────┘\n");
  // The labels are drawn in the text role and the values in the field role of the main-screen
  // colours.
  const kit::ColourSet colours = DefaultFormColours().main_screen;
  EXPECT_EQ(display_->screen().AttrAt(11, 12), colours.Attr(kit::role::kText, true));
  EXPECT_EQ(display_->screen().AttrAt(25, 12), colours.Attr(kit::role::kField, true));
  window.Close();
  EXPECT_FALSE(Shows("Add/Update"));
}

TEST_F(RunScreensTest, TheWindowFollowsTheRunWithCatalogWideCounts) {
  MapImage("disk.img");
  // Mapping D: this way keeps a ready check from reading the scripted action, so the action runs
  // at the walk's first abort check, after one record.
  MapDrive('D', folder / "a.img");  // no ready check on D: to read the script
  std::vector<std::string> seen;
  // The walk's first abort check runs this, after the first record.
  backend_->PushAction([this, &seen](kit::HeadlessBackend&) {
    // Rows 10, 11, 14 and 18 hold the catalog name, volume name, file name and DOS file count.
    seen.push_back(Row(10, 10, 61));
    seen.push_back(Row(11, 10, 61));
    seen.push_back(Row(14, 10, 61));
    seen.push_back(Row(18, 10, 61));
  });
  RunOnScreens(true);
  ASSERT_EQ(seen.size(), 4u);
  // The catalog name field shows 12 characters, so a longer test catalog path is compared through
  // its first 12.
  EXPECT_EQ(seen[0].substr(0, 28), "  Catalog Name: " + config.defaults.catalog_name.substr(0, 12));
  EXPECT_EQ(seen[1].substr(0, 28), "   Volume name: VORNDISK    ");
  EXPECT_EQ(seen[2].substr(0, 27), "     File name:README.TXT  ");
  EXPECT_EQ(seen[3].substr(0, 21), "     DOS Files:     1");
}

// The window redraws at most a few times a second, with time taken from the backend's clock. A
// bottom-row message first brings the window up to date, so it never shows older rows than the
// message.
TEST_F(RunScreensTest, WindowAndBottomRowFollowAFewTimesASecondAndAreCurrentBeforeAnythingElse) {
  kit::PostedCommand posted;
  KitRunScreen screen(*forms_, posted, [] {});
  screen.OpenAddUpdate("CATALOG", "VORNDISK");
  AddUpdateRows rows;
  auto show = [&](int n) {
    rows.file_name = "F" + std::to_string(n) + ".TXT      ";
    rows.dos_files = n;
    screen.ShowAddUpdate(rows);
  };
  auto file_name = [this] { return Row(14, 10, 61).substr(0, 21); };
  show(1);
  show(2);
  // show(2) and show(3) come before any clock advance, so only show(1) has been drawn.
  show(3);  // the clock stands still: the window still shows the first
  EXPECT_EQ(file_name(), "     File name:F1.TXT");
  screen.BottomMessage("Reading DOCS.ZIP");
  EXPECT_EQ(file_name(), "     File name:F3.TXT");
  EXPECT_EQ(Row(18, 10, 61).substr(0, 21), "     DOS Files:     3");
  show(4);
  // A full second passes, so show(5) is drawn at once, skipping show(4).
  backend_->AdvanceMs(1000);
  show(5);
  EXPECT_EQ(file_name(), "     File name:F5.TXT");
  // Bottom-row texts given in quick succession: the last one stands once
  // anything else is shown.
  screen.BottomMessage("Working on update key --> A");
  // Two bottom messages in quick succession: closing the window brings the pending one out, so row
  // 25 shows B.
  screen.BottomMessage("Working on update key --> B");
  screen.CloseAddUpdate();
  EXPECT_FALSE(Shows("Add/Update"));
  EXPECT_EQ(Row(25).substr(0, 27), "Working on update key --> B");
}

TEST_F(RunScreensTest, TheCatalogDialogPlacesEveryControl) {
  // ZIP starts unticked so the picture shows one empty box among the marked ones.
  CatalogDialogValues values;
  values.volume_name = "VORNDISK";
  values.category = "Games";
  values.expand.fill(true);
  values.expand[9] = false;
  Then([](RunScreensTest& t) {
    EXPECT_EQ(t.Screen(3, 23, 9, 71),
              "╔═════════════════════════[ Catalog ]═════════════════════════╗\n"
              "║                                                             ║\n"
              "►  Volume Name: VORNDISK                                      ◄\n"
              "║                                                             ║\n"
              "║  Alias Name:                                                ║\n"
              "║                                                             ║\n"
              "║  Category: Games                                            ║\n"
              "║                                                             ║\n"
              "║                                        Start  ▄             ║\n"
              "║ ┌─Expand──────────────────┐            ▀▀▀▀▀▀▀▀             ║\n"
              "║ │ [■] ARC                 │                                 ║\n"
              "║ │ [■] DWC                 │                                 ║\n"
              "║ │ [■] LBR                 │            Cancel ▄             ║\n"
              "║ │ [■] LZH                 │            ▀▀▀▀▀▀▀▀             ║\n"
              "║ │ [■] LZS                 │                                 ║\n"
              "║ │ [■] MD                  │                                 ║\n"
              "║ │ [■] PAK                 │                                 ║\n"
              "║ │ [ ] ZIP                 │                                 ║\n"
              "║ │ [■] ZOO                 │                                 ║\n"
              "║ └─────────────────────────┘                                 ║\n"
              "╚═════════════════════════════════════════════════════════════╝\n");
  });
  // Hot letters of the check boxes toggle them: B (LBR), S (LZS), O (ZOO).
  Key(0x3000);  // Alt-B
  // The Alt keys untick LBR, LZS and ZOO, which are codes 4, 6 and 10. ARC (code 1) is left as it
  // was, and the dialog closes on Start.
  Key(0x1F00);  // Alt-S
  Key(0x1800);  // Alt-O
  Key(keys::kEnter);
  EXPECT_EQ(RunCatalogDialog(*forms_, posted_, values), CatalogDialogEnd::kStart);
  EXPECT_FALSE(values.expand[4]);
  EXPECT_FALSE(values.expand[6]);
  EXPECT_FALSE(values.expand[10]);
  EXPECT_TRUE(values.expand[1]);
  EXPECT_FALSE(Shows("[ Catalog ]"));
}

// The Defaults dialog over settings of its own (the test catalog's name is a
// path), with hooks that count their calls.
class DefaultsDialogTest : public RunScreensTest {
 public:
  // The switch hook copies the settings as they are at the moment of the switch, so tests can tell
  // what was already stored when the catalog was changed.
  DefaultsDialogEnd RunDialog() {
    DefaultsDialogHooks hooks;
    hooks.switch_catalog = [this] {
      ++switches_;
      name_at_switch_ = defaults_.catalog_name;
      drive_at_switch_ = static_cast<char>(defaults_.drive_letter);
      load_at_switch_ = defaults_.request_disk_load;
    };
    hooks.redraw_counts = [this] { ++redraws_; };
    return RunDefaultsDialog(*forms_, posted_, defaults_, hooks);
  }
  // Replaces the text of the focused field.
  void Retype(const std::string& text) {
    // End and then eight backspaces clear the focused field, since the fields used here hold at
    // most eight characters ("CATALOG" has 7).
    Key(keys::kEnd);
    for (int i = 0; i < 8; ++i) Key(keys::kBackspace);
    Type(text);
  }

  // The dialog's own settings, independent of the fixture's config, so a new catalog name reaches
  // only the hook and never the test catalog.
  config::SystemDefaults defaults_ = [] {
    config::SystemDefaults d;
    d.drive_letter = 'A';
    d.catalog_name = "CATALOG";
    d.request_disk_load = true;
    d.add_disk_letter = true;
    return d;
  }();
  int switches_ = 0;
  int redraws_ = 0;
  std::string name_at_switch_;
  char drive_at_switch_ = 0;
  bool load_at_switch_ = false;
};

// Even a cancelled dialog redraws the counts once.
TEST_F(DefaultsDialogTest, PlacesEveryControl) {
  Then([](RunScreensTest& t) {
    EXPECT_EQ(t.Screen(5, 19, 19, 51),
              "╔═════════[ Defaults ]══════════╗\n"
              "║                               ║\n"
              "►  Disk Drive: A:               ◄\n"
              "║                               ║\n"
              "║  Catalog Name:CATALOG         ║\n"
              "║                               ║\n"
              "║ ┌─Options─────────────────┐   ║\n"
              "║ │ [■] Request Disk Load   │   ║\n"
              "║ │ [■] Add Disk Letter     │   ║\n"
              "║ └─────────────────────────┘   ║\n"
              "║                               ║\n"
              "║                               ║\n"
              "║       Ok   ▄       Cancel ▄   ║\n"
              "║     ▀▀▀▀▀▀▀▀       ▀▀▀▀▀▀▀▀   ║\n"
              "╚═══════════════════════════════╝\n");
  });
  Key(keys::kEsc);
  EXPECT_EQ(RunDialog(), DefaultsDialogEnd::kCancel);
  EXPECT_EQ(redraws_, 1);
}

TEST_F(DefaultsDialogTest, ChangingOnlyTheDriveDoesNotReopenTheCatalog) {
  // "d:" is stored as drive 'D'. Alt-L unticks Request Disk Load. Since the name is unchanged, the
  // catalog is not switched.
  Retype("d:");
  Key(0x2600);  // Alt-L: Request Disk Load off
  Key(keys::kEnter);
  EXPECT_EQ(RunDialog(), DefaultsDialogEnd::kOk);
  EXPECT_EQ(defaults_.drive_letter, 'D');
  EXPECT_EQ(defaults_.catalog_name, "CATALOG");
  EXPECT_FALSE(defaults_.request_disk_load);
  EXPECT_TRUE(defaults_.add_disk_letter);
  EXPECT_EQ(switches_, 0);
  EXPECT_EQ(redraws_, 1);
}

// The hook sees the new name, upper-cased to OTHER, and the new drive E, but Request Disk Load
// still true. The option is stored only after the switch.
TEST_F(DefaultsDialogTest, ANewCatalogNameSwitchesTheCatalogBeforeTheOptionsAreStored) {
  Retype("e:");
  Key(keys::kTab);
  Retype("other");
  Key(0x2600);  // Alt-L
  Key(keys::kEnter);
  EXPECT_EQ(RunDialog(), DefaultsDialogEnd::kOk);
  EXPECT_EQ(switches_, 1);
  EXPECT_EQ(name_at_switch_, "OTHER");
  EXPECT_EQ(drive_at_switch_, 'E');
  EXPECT_TRUE(load_at_switch_);
  EXPECT_FALSE(defaults_.request_disk_load);
}

TEST_F(DefaultsDialogTest, CancelAndHotKeysChangeNothing) {
  struct Case {
    const char* name;
    kit::KeyCode key;  // 0: the Cancel button
    DefaultsDialogEnd end;
    int posted;
  } cases[] = {{"Esc", keys::kEsc, DefaultsDialogEnd::kCancel, 0},
               {"Cancel button", 0, DefaultsDialogEnd::kCancel, 0},
               {"F5", keys::kF5, DefaultsDialogEnd::kPostedCommand, kit::cmd::kQuickUpdate},
               {"Alt-A", keys::kAltA, DefaultsDialogEnd::kPostedCommand, kit::cmd::kQuickUpdate},
               {"Alt-X", keys::kAltX, DefaultsDialogEnd::kPostedCommand, kit::cmd::kExit}};
  // Each case types the same changes and leaves another way. The settings must keep their start
  // values, and switches_ must stay 0 over every case together.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    posted_.Clear();
    Retype("d:");
    Key(keys::kTab);
    Retype("other");
    Key(0x2600);  // Alt-L: Request Disk Load off
    if (c.key == 0) {
      Key(keys::kTab);  // Ok
      Key(keys::kTab);  // Cancel
      Key(keys::kEnter);
    } else {
      Key(c.key);
    }
    EXPECT_EQ(RunDialog(), c.end);
    EXPECT_EQ(posted_.Code(), c.posted);
    EXPECT_EQ(defaults_.drive_letter, 'A');
    EXPECT_EQ(defaults_.catalog_name, "CATALOG");
    EXPECT_TRUE(defaults_.request_disk_load);
    EXPECT_EQ(switches_, 0);
  }
}

// "../x" cannot name catalog files. The box is closed and the dialog stays, then Esc cancels with
// the old name kept and no switch.
TEST_F(DefaultsDialogTest, ANameThatCannotNameFilesIsRefused) {
  Key(keys::kTab);
  Retype("../x");
  Key(keys::kEnter);
  Then([](RunScreensTest& t) { EXPECT_EQ(t.Row(5, 20, 20), "Invalid catalog name"); });
  Key(keys::kEnter);  // closes the box; the dialog stays
  Key(keys::kEsc);
  EXPECT_EQ(RunDialog(), DefaultsDialogEnd::kCancel);
  EXPECT_EQ(defaults_.catalog_name, "CATALOG");
  EXPECT_EQ(switches_, 0);
}

}  // namespace
}  // namespace vorn::cataloging::testing
