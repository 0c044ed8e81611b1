/*
 * Tests the main menu built from the menu tree tables: the tables' hot letters, reaching every
 * item by typing the letters along its path, how the bar and pull-down boxes are drawn, protection
 * of the View items, and posted commands. The fixture builds the menu with the default main-menu
 * colours, records the help text the menu reports for each key, and draws it before each test.
 * Char and Key queue input on the headless backend, Then queues a screen check at that point in
 * the script, and Run consumes the script.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/colour_defaults.h"
#include "kit/command_processor.h"
#include "kit/keys.h"
#include "shell/menu_tree.h"
#include "shell_test_support.h"

namespace vorn::shell {
namespace {

using testing::HeadlessDisplayTest;

class MainMenu : public HeadlessDisplayTest {
 protected:
  void SetUp() override {
    HeadlessDisplayTest::SetUp();
    // Starts at -1 so the assertion below fails if BuildMainMenu never writes a status.
    int status = -1;
    menu_ = BuildMainMenu(display(), config::DefaultColourSet(config::ColourRecord::kMainMenu), &status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(menu_, nullptr);
    // Keeps only the latest help text per item key; a later test compares it with the item's table
    // entry to prove the item was highlighted.
    menu_->SetHelpHook([this](kit::MenuKey key, const std::string& help) {
      help_seen_[static_cast<int>(key)] = help;
    });
    menu_->Draw();
  }
  void TearDown() override {
    // The menu, built on display(), is destroyed before the base fixture's own teardown runs.
    menu_.reset();
    HeadlessDisplayTest::TearDown();
  }

  // The hot letters that lead from the bar to an item.
  std::vector<char> PathTo(int key) {
    // Walks from the item up through its parent keys, inserting each hot letter at the front so
    // the path reads bar first; hot_position counts from 1, hence the minus one. It stops at a
    // top-level item (parent 0) or when a parent key is not found. An item under a bar entry with
    // hot letter S whose own hot letter is L gives {'S', 'L'}.
    std::vector<char> path;
    for (const MenuItemEntry* item = FindMenuItem(key); item; item = FindMenuItem(item->parent)) {
      path.insert(path.begin(), item->name[item->hot_position - 1]);
      if (item->parent == 0) break;
    }
    return path;
  }

  std::unique_ptr<kit::Menu> menu_;
  std::map<int, std::string> help_seen_;
};

// True when some pull-down names this key as its parent, meaning choosing the item opens a box
// instead of being accepted.
bool OpensPullDown(int key) {
  for (const PullDownEntry& p : MainMenuPullDowns()) {
    if (p.parent == key) return true;
  }
  return false;
}

TEST(MenuTree, HotLettersAreUniqueWithinEachLevel) {
  // Keyed by parent and letter, so a letter may repeat across levels; emplace returns false on a
  // second item with the same letter under the same parent.
  std::map<std::pair<int, char>, int> seen;
  for (const MenuItemEntry& item : MainMenuItems()) {
    ASSERT_GE(item.hot_position, 1);
    ASSERT_LE(item.hot_position, static_cast<int>(std::string(item.name).size()));
    const char hot = item.name[item.hot_position - 1];
    EXPECT_TRUE(seen.emplace(std::make_pair(item.parent, hot), item.key).second)
        << item.name;
  }
  // Index 7 is the eighth character, the highlighted L that the System pull-down test also checks.
  EXPECT_EQ(FindMenuItem(menu_key::kScreenLines)->name[7], 'L');
  EXPECT_EQ(MainMenuItems().size(), 29u);
}

TEST_F(MainMenu, EveryItemIsReachableByItsHotLetters) {
  for (const MenuItemEntry& item : MainMenuItems()) {
    // Pull-down openers are never accepted on their own, and Quit is checked after the loop.
    if (OpensPullDown(item.key) || item.key == menu_key::kQuit) continue;
    SCOPED_TRACE(item.name);
    // Re-applied on every pass so View Files is not refused when its letters are typed.
    menu_->Protect(menu_key::kViewFiles, false);
    for (char letter : PathTo(item.key)) Char(letter);
    EXPECT_EQ(menu_->Run(), kit::cmd::kAccept);
    EXPECT_EQ(menu_->CurrentKey(), static_cast<kit::MenuKey>(item.key));
    EXPECT_EQ(help_seen_[item.key], item.help);
    // Closes every open box so the next item's path starts again from the bar.
    menu_->CloseAll();
  }
  Char('Q');
  EXPECT_EQ(menu_->Run(), kit::cmd::kAccept);
  EXPECT_EQ(menu_->CurrentKey(), static_cast<kit::MenuKey>(menu_key::kQuit));
  // Items that only open pull-downs were highlighted on the way, with their help.
  for (int key : {1, 7, 12, 13, 17, 21, 25}) {
    EXPECT_EQ(help_seen_[key], FindMenuItem(key)->help) << key;
  }
}

TEST_F(MainMenu, BarShowsItemsAndSeparatorOnRowTwo) {
  EXPECT_EQ(Text(2, 2, 7), "Catalog");
  EXPECT_EQ(Text(11, 2, 4), "View");
  EXPECT_EQ(Text(17, 2, 6), "System");
  EXPECT_EQ(Text(25, 2, 4), "Quit");
  // Quit occupies columns 25 to 28; the separator character follows at column 30.
  EXPECT_EQ(screen().At(30, 2).ch, 179);
}

TEST_F(MainMenu, PullDownBoxesUseTheirFramesAndSeparators) {
  Char('C');
  Key(kit::keys::kEsc);
  Key(kit::keys::kEsc);
  // The check runs only when the script reaches it, after the keys queued before it have been
  // read.
  Then([](kit::Screen& s) {
    // Catalog box: text area 4,4 - 19,10; frame one cell outside.
    EXPECT_EQ(s.At(3, 3).ch, 214);
    EXPECT_EQ(s.At(20, 3).ch, 183);
    EXPECT_EQ(s.At(3, 11).ch, 211);
    EXPECT_EQ(s.At(20, 11).ch, 189);
    EXPECT_EQ(s.At(10, 3).ch, 196);
    EXPECT_EQ(s.At(3, 7).ch, 186);
    EXPECT_EQ(s.At(3, 5).ch, 199);  // separator at row 2 of the box
    EXPECT_EQ(s.At(10, 5).ch, 196);
    EXPECT_EQ(s.At(20, 5).ch, 182);
    EXPECT_EQ(s.At(3, 9).ch, 199);  // and at row 6
    EXPECT_NE(s.RowBytes(4, 4, 16).find("Update/Add"), std::string::npos);
    EXPECT_NE(s.RowBytes(10, 4, 16).find("About"), std::string::npos);
  });
  Key(kit::keys::kEsc);
  // Only drives the script through its checks; the result is not examined.
  menu_->Run();
}

TEST_F(MainMenu, SystemPullDownHighlightsTheLOfScreenLines) {
  const kit::ColourSet colours = config::DefaultColourSet(config::ColourRecord::kMainMenu);
  Char('S');
  Then([colours](kit::Screen& s) {
    // "Screen Lines" on row 2 of the box 19,4 - 32,6: the L is its 8th letter.
    const std::string row = s.RowBytes(5, 19, 14);
    const size_t at = row.find("Screen Lines");
    ASSERT_NE(at, std::string::npos) << row;
    // The hot letter sits seven columns after the S: if "Screen Lines" starts at offset 1, S is at
    // column 20 and L at column 27. The two expectations below show that L's attribute differs
    // from its neighbour while S's matches, so only L is highlighted.
    const int l_col = 19 + static_cast<int>(at) + 7;
    const int s_col = 19 + static_cast<int>(at);
    EXPECT_NE(s.AttrAt(l_col, 5), s.AttrAt(l_col + 1, 5));
    EXPECT_EQ(s.AttrAt(s_col, 5), s.AttrAt(s_col + 1, 5));
  });
  Char('L');
  EXPECT_EQ(menu_->Run(), kit::cmd::kAccept);
  EXPECT_EQ(menu_->CurrentKey(), static_cast<kit::MenuKey>(menu_key::kScreenLines));
}

TEST_F(MainMenu, ProtectedViewItemsAreSkippedAndRefused) {
  // With all three counts zero, every View item is protected.
  ProtectViewItems(*menu_, 0, 0, 0);
  EXPECT_TRUE(menu_->IsProtected(menu_key::kViewFiles));
  EXPECT_TRUE(menu_->IsProtected(menu_key::kViewArchives));
  EXPECT_TRUE(menu_->IsProtected(menu_key::kViewVolumes));
  const int bells = backend().BellCount();
  Char('V');
  Char('F');  // refused: the bell sounds
  Key(kit::keys::kEnter);  // the first selectable item is Printer
  EXPECT_EQ(menu_->Run(), kit::cmd::kAccept);
  EXPECT_EQ(menu_->CurrentKey(), static_cast<kit::MenuKey>(menu_key::kPrinter));
  EXPECT_GT(backend().BellCount(), bells);
  menu_->CloseAll();

  // Keys in the catalog file make the item selectable again.
  ProtectViewItems(*menu_, 0, 3, 0);
  EXPECT_FALSE(menu_->IsProtected(menu_key::kViewArchives));
  Char('V');
  Char('A');
  EXPECT_EQ(menu_->Run(), kit::cmd::kAccept);
  EXPECT_EQ(menu_->CurrentKey(), static_cast<kit::MenuKey>(menu_key::kViewArchives));
}

TEST_F(MainMenu, PostedCommandIsReturnedWithoutReadingAKey) {
  menu_->commands().AddKey(kit::keys::kAltX, 201);
  Char('Q');  // must stay unread
  // The command passed to Run is returned at once; the queued 'Q' is still pending, as the count
  // of one shows.
  EXPECT_EQ(menu_->Run(205), 205);
  EXPECT_EQ(backend().PendingEntries(), 1u);
}

}  // namespace
}  // namespace vorn::shell
