#include "kit/pick_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "kit/dialog.h"
#include "kit/scroll_bar.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;
using testing::DistinctControlColours;

const std::vector<std::string> kPrinters = {
    "GENERIC EPSON", "LASERJET",     "LASERJET PLUS", "LASERJET II",  "DIABLO",
    "EPSON MX",      "EPSON FX",     "EPSON LQ",      "PROPRINTER II", "DESKJET",
    "KXP1093",       "TOSHIBA P321", "STARMICRONIC",  "NEC 3510",     "NEC 8800",
    "PROWRITER",     "FACIT 4512",   "DATAPRODUCTS"};

constexpr uint8_t Role(int r) { return static_cast<uint8_t>(0x10 + r); }

// A dialog whose interior starts at screen (11, 5) holding the printer
// table in a window of six items (interior rows 2-7, columns 3-16, the
// scroll bar in column 17), then an OK button.
class PickListTest : public testing::HeadlessTest {
 protected:
  PickList& Build(int enter_command = 0) {
    DialogOptions o;
    o.left = 11;
    o.top = 5;
    o.right = 60;
    o.bottom = 20;
    o.colours = DistinctColours();
    o.controls = DistinctControlColours();
    dialog_ = std::make_unique<Dialog>(display(), o);
    PickListOptions p;
    p.label = "&Printer";
    p.label_row = 1;
    p.label_col = 3;
    p.row = 2;
    p.col = 3;
    p.width = 14;
    p.height = 6;
    p.items = kPrinters;
    p.enter_command = enter_command;
    PickList* list = dialog_->AddPickList(p);
    dialog_->AddButton({"O&K", 10, 30, 8, cmd::kAccept, true});
    dialog_->commands().EnableMouse(true);
    return *list;
  }
  // Screen row of the window's i-th item.
  static int ItemRow(int i) { return 6 + i; }
  std::unique_ptr<Dialog> dialog_;
};

TEST_F(PickListTest, MovesScrollAndMarkTheHighlightedItem) {
  PickList& list = Build();
  backend().PushKeys({keys::kDown, keys::kDown});
  backend().PushAction([](HeadlessBackend& b) {
    const Screen& s = b.LastScreen();
    EXPECT_EQ(s.RowBytes(6, 13, 14), "GENERIC EPSON ");
    EXPECT_EQ(s.RowBytes(8, 13, 14), "LASERJET PLUS ");
    EXPECT_EQ(s.AttrAt(13, 8), Role(role::kSelectedField));
    EXPECT_EQ(s.AttrAt(13, 7), Role(role::kField));
    EXPECT_EQ(s.At(27, 6).ch, ScrollBar::kUpArrow);
    EXPECT_EQ(s.At(27, 11).ch, ScrollBar::kDownArrow);
  });
  backend().PushKeys({keys::kPgDn, keys::kEnd});
  backend().PushAction([](HeadlessBackend& b) {
    const Screen& s = b.LastScreen();
    EXPECT_EQ(s.RowBytes(6, 13, 14), "STARMICRONIC  ");  // the last six items
    EXPECT_EQ(s.RowBytes(11, 13, 14), "DATAPRODUCTS  ");
    EXPECT_EQ(s.At(27, 10).ch, ScrollBar::kThumbChar);
  });
  backend().PushKeys({keys::kHome, keys::kPgDn, keys::kEnter});
  EXPECT_EQ(dialog_->Run(), cmd::kAccept);  // Enter went to the default button
  EXPECT_EQ(list.CurrentItem(), "EPSON FX");
  EXPECT_EQ(list.Top(), 1);
}

TEST_F(PickListTest, HotSearchByFirstLetterWrapsRound) {
  PickList& list = Build();
  struct Step {
    char letter;
    const char* item;
  } steps[] = {{'e', "EPSON MX"}, {'E', "EPSON FX"}, {'e', "EPSON LQ"}, {'n', "NEC 3510"},
               {'g', "GENERIC EPSON"}, {'L', "LASERJET"}, {'1', "LASERJET"}};
  for (const Step& s : steps) {
    backend().PushText(std::string(1, s.letter));
    backend().PushKey(keys::kEnter);
    dialog_->Run();
    EXPECT_EQ(list.CurrentItem(), s.item) << s.letter;  // '1' matches no item
  }
  EXPECT_EQ(list.FindByLetter('Z', 0), -1);
}

TEST_F(PickListTest, ClicksAndTheEnterCommand) {
  PickList& list = Build(31);
  backend().PushClick(15, ItemRow(3));  // the fourth item
  backend().PushClick(27, ItemRow(5));  // the scroll bar's down arrow
  backend().PushKey(keys::kEnter);
  EXPECT_EQ(dialog_->Run(), 31);
  EXPECT_EQ(list.CurrentItem(), "DIABLO");
  backend().PushClick(27, ItemRow(4));  // the track below the thumb: a window down
  backend().PushClick(15, ItemRow(0));  // the item now at the top
  backend().PushClick(15, ItemRow(0));  // clicked again: chosen
  EXPECT_EQ(dialog_->Run(), 31);
  EXPECT_EQ(list.Top(), 5);
  EXPECT_EQ(list.CurrentItem(), "EPSON MX");

  list.SetItems({});
  EXPECT_EQ(list.CurrentItem(), "");
  backend().PushKey(keys::kEnter);  // nothing to choose: the default button
  EXPECT_EQ(dialog_->Run(), cmd::kAccept);
}

}  // namespace
}  // namespace vorn::kit
