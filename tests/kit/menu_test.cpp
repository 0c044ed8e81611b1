#include "kit/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "headless_fixture.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;

constexpr uint8_t kText = 0x10 + role::kText;
constexpr uint8_t kBar = 0x10 + role::kSelectionBar;
constexpr uint8_t kHot = 0x10 + role::kHotLetter;
constexpr uint8_t kLocked = 0x10 + role::kProtected;
constexpr uint8_t kFrameAttr = 0x10 + role::kFrame;
// Ends a run where a test wants to look at the menu without choosing.
constexpr int kProbe = 250;

class MenuTest : public testing::HeadlessTest {
 protected:
  // A menu shaped like the program's main menu (a part of its tree).
  std::unique_ptr<Menu> Build() {
    auto m = std::make_unique<Menu>(display(), 2, 1, 80, DistinctColours());
    m->SetFrame({214, 211, 183, 189, 196, 186});
    m->AddItem("Catalog", 2, 1, 1, "Maintain catalog entries");
    m->BeginSubMenu(4, 4, 19, 10);
    m->AddItem("Update/Add", 1, 1, 2, "Add and /or update catalog entries");
    m->AddItem("Defaults", 3, 1, 3, "Set system defaults");
    m->AddItem("File Directory", 4, 1, 4, "Display a disk directory");
    m->AddItem("Rebuild", 5, 1, 5, "Rebuild system index");
    m->AddItem("About", 7, 1, 6, "Display information about VORN");
    m->AddSeparator(2, 199, 196, 182);
    m->AddSeparator(6, 199, 196, 182);
    m->EndSubMenu();
    m->AddItem("View", 11, 1, 7, "View catalog entries");
    m->BeginSubMenu(13, 4, 22, 10);
    m->AddItem("Files", 1, 1, 8, "View cataloged files");
    m->AddItem("Archives", 2, 1, 9, "View cataloged archives");
    m->AddItem("Volumes", 3, 1, 10, "View cataloged volumes");
    m->AddItem("Layout", 6, 1, 12, "Layout screen and printer");
    m->BeginSubMenu(17, 11, 25, 12);
    m->AddItem("Screen", 1, 1, 13, "Layout screen view positions");
    m->BeginSubMenu(21, 13, 30, 15);
    m->AddItem("Files", 1, 1, 14, "Layout screen files");
    m->AddItem("Archives", 2, 1, 15, "Layout screen archives");
    m->AddItem("Volumes", 3, 1, 16, "Layout screen volumes");
    m->EndSubMenu();
    m->AddItem("Printer", 2, 1, 17, "Layout printer field positions");
    m->EndSubMenu();
    m->AddSeparator(4, 199, 196, 182);
    m->EndSubMenu();
    m->AddItem("System", 17, 1, 25, "System shell and utilities");
    m->BeginSubMenu(19, 4, 32, 6);
    m->AddItem("DOS Shell", 1, 1, 26, "Temporary DOS Shell");
    m->AddItem("Screen Lines", 2, 8, 27, "Toggle number of screen lines");
    m->AddItem("Save Options", 3, 1, 28, "Save configuration settings");
    m->EndSubMenu();
    m->AddItem("Quit", 25, 1, 29, "Exit to DOS");
    m->AddSeparator(30, 179, 179, 179);
    m->commands().AddKey(keys::kAltX, 201);
    m->commands().AddKey(keys::kAltA, 205);
    m->commands().AddKey(keys::kF5, 215);
    m->commands().AddKey(keys::kF10, kProbe);
    return m;
  }

  // Runs with the keys given and returns the command.
  int RunWith(Menu& m, std::initializer_list<KeyCode> keys) {
    backend().PushKeys(keys);
    return m.Run();
  }
  // Runs with the keys given followed by the probe key.
  int Probe(Menu& m, std::initializer_list<KeyCode> keys) {
    backend().PushKeys(keys);
    backend().PushKey(keys::kF10);
    return m.Run();
  }
};

TEST_F(MenuTest, BarIsDrawnWithHighlightHotLettersAndSeparator) {
  auto m = Build();
  ASSERT_EQ(m->Status(), 0);
  m->Draw();
  EXPECT_EQ(Text(1, 2, 31), " Catalog  View  System  Quit │ ");
  EXPECT_EQ(AttrAt(1, 2), kBar);  // the current item with a blank either side
  EXPECT_EQ(AttrAt(9, 2), kBar);
  EXPECT_EQ(AttrAt(10, 2), kText);
  EXPECT_EQ(AttrAt(11, 2), kHot);  // V of View
  EXPECT_EQ(AttrAt(12, 2), kText);
  EXPECT_EQ(AttrAt(80, 2), kText);
  EXPECT_EQ(Text(1, 3, 10), "          ");  // no pull-down yet
}

TEST_F(MenuTest, DownOpensThePullDownAtItsBoxAndEnterChoosesAnItem) {
  auto m = Build();
  EXPECT_EQ(RunWith(*m, {keys::kDown, keys::kDown, keys::kEnter}), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 3u);  // Down skips the separator row: Defaults
  // The box is the text area; the frame lies around it and the separators
  // join the frame.
  EXPECT_EQ(Text(3, 3, 18), "╓────────────────╖");
  EXPECT_EQ(Text(3, 4, 18), "║ Update/Add     ║");
  EXPECT_EQ(Text(3, 5, 18), "╟────────────────╢");
  EXPECT_EQ(Text(3, 6, 18), "║ Defaults       ║");
  EXPECT_EQ(Text(3, 9, 18), "╟────────────────╢");
  EXPECT_EQ(Text(3, 10, 18), "║ About          ║");
  EXPECT_EQ(Text(3, 11, 18), "╙────────────────╜");
  EXPECT_EQ(AttrAt(3, 3), kFrameAttr);
  EXPECT_EQ(AttrAt(4, 6), kBar);  // the whole row of the current item
  EXPECT_EQ(AttrAt(19, 6), kBar);
  EXPECT_EQ(AttrAt(5, 4), kHot);
  // The pull-down stays open between runs; CloseAll takes it off.
  m->CloseAll();
  EXPECT_EQ(Text(3, 4, 18), std::string(18, ' '));
  EXPECT_EQ(m->CurrentKey(), 1u);
}

TEST_F(MenuTest, HotLetterAtItsIndexSelects) {
  auto m = Build();
  // "Screen Lines" has its hot letter at index 8: L, not S.
  EXPECT_EQ(RunWith(*m, {AltLetter('S'), CharKey('l')}), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 27u);
  EXPECT_EQ(AttrAt(27, 5), kBar);  // the L of the current item is drawn in the bar colour
  EXPECT_EQ(RunWith(*m, {CharKey('s')}), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 28u);
  m->CloseAll();
  m->Draw();
  EXPECT_EQ(Probe(*m, {keys::kEnd}), kProbe);  // End goes to the last bar item
  EXPECT_EQ(m->CurrentKey(), 29u);
}

TEST_F(MenuTest, NestedPullDownsOpenWithEnterAndCloseWithEscOneLevelAtATime) {
  auto m = Build();
  std::vector<MenuKey> seen;
  m->SetHelpHook([&](MenuKey key, const std::string&) { seen.push_back(key); });
  EXPECT_EQ(RunWith(*m, {keys::kRight, keys::kEnter, CharKey('l'), keys::kEnter, keys::kDown,
                         keys::kEnter}),
            cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 15u);
  EXPECT_EQ(Text(20, 13, 12), "║ Files    ║");
  EXPECT_EQ(Text(20, 14, 12), "║ Archives ║");
  EXPECT_EQ(Text(12, 9, 12), "║ Layout  ►║");  // an item with a pull-down is marked
  EXPECT_EQ(seen, (std::vector<MenuKey>{1, 7, 8, 12, 13, 14, 15}));

  EXPECT_EQ(RunWith(*m, {keys::kEsc, keys::kEsc, keys::kEsc, keys::kEsc}), cmd::kCancel);
  EXPECT_EQ(m->CurrentKey(), 7u);  // Esc on the bar ends the run with View current
  EXPECT_EQ(Text(20, 13, 12), std::string(12, ' '));
  EXPECT_EQ(Text(12, 3, 12), std::string(12, ' '));
}

TEST_F(MenuTest, RightAndLeftInAPullDownMoveToTheNeighboursPullDown) {
  auto m = Build();
  EXPECT_EQ(RunWith(*m, {keys::kDown, keys::kRight, keys::kEnter}), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 8u);
  EXPECT_EQ(Text(3, 4, 6), "      ");  // Catalog's pull-down is gone
  m->CloseAll();
  // From the first bar item Left wraps to the last; Quit has no pull-down.
  EXPECT_EQ(Probe(*m, {keys::kHome, keys::kDown, keys::kLeft}), kProbe);
  EXPECT_EQ(m->CurrentKey(), 29u);
  EXPECT_EQ(AttrAt(24, 2), kBar);
  EXPECT_EQ(Text(3, 4, 6), "      ");
  EXPECT_EQ(RunWith(*m, {keys::kLeft, keys::kDown, keys::kEnter}), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 26u);
}

TEST_F(MenuTest, ProtectedItemsAreSkippedRefusedAndDrawnAsProtected) {
  auto m = Build();
  std::vector<int> errors;
  m->commands().SetErrorHook([&](int code, const std::string&) { errors.push_back(code); });
  m->Protect(8);
  m->Protect(10);
  EXPECT_TRUE(m->IsProtected(8));
  EXPECT_EQ(Probe(*m, {keys::kRight, keys::kDown}), kProbe);
  EXPECT_EQ(m->CurrentKey(), 9u);  // opening skipped Files
  EXPECT_EQ(AttrAt(15, 4), kLocked);
  EXPECT_EQ(Probe(*m, {keys::kDown}), kProbe);
  EXPECT_EQ(m->CurrentKey(), 12u);  // skipped Volumes
  EXPECT_EQ(Probe(*m, {CharKey('f'), CharKey('v')}), kProbe);
  EXPECT_EQ(errors, (std::vector<int>{kit_error::kProtectedItem, kit_error::kProtectedItem}));
  m->Protect(8, false);
  EXPECT_EQ(AttrAt(15, 4), kText);
  EXPECT_EQ(RunWith(*m, {CharKey('f')}), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 8u);
}

TEST_F(MenuTest, PostedCommandReturnsAtOnceWithoutReadingKeys) {
  auto m = Build();
  backend().PushKey(keys::kAltX);
  EXPECT_EQ(m->Run(205), 205);
  EXPECT_EQ(backend().PendingEntries(), 1u);
  EXPECT_EQ(m->Run(0), 201);
}

TEST_F(MenuTest, AddedKeysEndTheRunFromAnyLevel) {
  auto m = Build();
  EXPECT_EQ(RunWith(*m, {keys::kDown, keys::kAltX}), 201);
  EXPECT_EQ(RunWith(*m, {keys::kF5}), 215);
  EXPECT_EQ(RunWith(*m, {keys::kAltA}), 205);
  EXPECT_EQ(m->Run(), cmd::kKitEnded);  // input ran out: the kit ends the menu
}

TEST_F(MenuTest, ClicksOnTheBarAndOnItemsWhenMouseIsEnabled) {
  auto m = Build();
  backend().PushClick(19, 2);  // System: ignored, the mouse is not enabled
  EXPECT_EQ(Probe(*m, {}), kProbe);
  EXPECT_EQ(m->CurrentKey(), 1u);

  m->commands().EnableMouse(true);
  backend().PushClick(19, 2);  // System opens
  backend().PushClick(22, 6);  // Save Options
  EXPECT_EQ(m->Run(), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 28u);
  backend().PushClick(26, 2);  // Quit, no pull-down: chosen at once
  EXPECT_EQ(m->Run(), cmd::kAccept);
  EXPECT_EQ(m->CurrentKey(), 29u);
  EXPECT_EQ(Text(19, 4, 10), std::string(10, ' '));
}

TEST_F(MenuTest, EraseAndDrawTakeTheWholeMenuOffAndPutItBack) {
  screen().Fill(1, 1, 80, 25, 176, 0x07);
  const Screen before = screen();
  auto m = Build();
  EXPECT_EQ(Probe(*m, {keys::kRight, keys::kEnter, CharKey('l')}), kProbe);
  m->Erase();
  for (int r = 1; r <= 25; ++r) ASSERT_EQ(screen().RowBytes(r), before.RowBytes(r)) << r;
  EXPECT_FALSE(m->Drawn());
  m->Draw();
  EXPECT_EQ(Text(11, 2, 4), "View");
}

TEST_F(MenuTest, StatusReportsItemsThatDoNotFit) {
  {
    Menu m(display(), 2, 1, 80, DistinctColours());
    m.AddItem("Catalog", 2, 9, 1);  // hot index beyond the name
    EXPECT_NE(m.Status(), 0);
  }
  {
    Menu m(display(), 2, 1, 80, DistinctColours());
    m.AddItem("Catalog", 2, 1, 1);
    m.BeginSubMenu(4, 4, 8, 5);
    m.AddItem("Update/Add", 1, 1, 2);  // wider than the box
    m.EndSubMenu();
    EXPECT_NE(m.Status(), 0);
  }
  {
    Menu m(display(), 2, 1, 80, DistinctColours());
    m.AddItem("Catalog", 2, 1, 1);
    m.BeginSubMenu(4, 4, 19, 5);
    m.AddItem("About", 7, 1, 6);  // row below the box
    m.EndSubMenu();
    EXPECT_NE(m.Status(), 0);
  }
  {
    Menu m(display(), 2, 1, 80, DistinctColours());
    m.EndSubMenu();
    EXPECT_NE(m.Status(), 0);
  }
  {
    Menu m(display(), 2, 1, 80, DistinctColours());
    m.AddItem("Catalog", 2, 1, 1);
    m.BeginSubMenu(4, 4, 19, 5);  // never ended
    m.AddItem("About", 1, 1, 6);
    EXPECT_NE(m.Status(), 0);
    EXPECT_EQ(m.Run(), cmd::kKitEnded);
  }
}

TEST_F(MenuTest, PullDownsWithoutABoxArePlacedUnderTheirItem) {
  Menu m(display(), 2, 1, 80, DistinctColours());
  m.AddItem("Menu", 27, 1, 1);
  m.BeginSubMenu(0, 0, 0, 0, "Hdr");
  m.AddItem("Text", 1, 1, 2);
  m.AddItem("Select Char", 2, 8, 6);
  m.EndSubMenu();
  ASSERT_EQ(m.Status(), 0);
  backend().PushKeys({keys::kDown, CharKey('c')});
  EXPECT_EQ(m.Run(), cmd::kAccept);
  EXPECT_EQ(m.CurrentKey(), 6u);
  EXPECT_EQ(Text(26, 3, 15), "┌─────Hdr─────┐");
  EXPECT_EQ(Text(26, 5, 15), "│ Select Char │");
}

}  // namespace
}  // namespace vorn::kit
