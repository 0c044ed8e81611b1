#include "kit/scrolling_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_fixture.h"
#include "kit/filtered_row_source.h"
#include "kit/scroll_bar.h"
#include "test_row_sources.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;
using testing::NumberedRows;

constexpr uint8_t kRowAttr = 0x10 + role::kText;
constexpr uint8_t kBarAttr = 0x10 + role::kSelectionBar;
constexpr uint8_t kSliderAttr = 0x10 + role::kSlider;

class ScrollingListTest : public testing::HeadlessTest {
 protected:
  // List rows on screen rows 4..23, columns 2..79; the frame around them.
  static ScrollingListOptions Options(int heading_rows = 0) {
    ScrollingListOptions o;
    o.left = 2;
    o.top = 4 - heading_rows;
    o.right = 79;
    o.bottom = 23;
    o.colours = DistinctColours();
    o.heading_rows = heading_rows;
    return o;
  }
  // Runs `check` on the presented screen when the script reaches it.
  template <typename F>
  void Then(F check) {
    backend().PushAction([check](HeadlessBackend& b) { check(b.LastScreen()); });
  }
};

TEST_F(ScrollingListTest, PagingOverAMillionRowsReadsOnlyTheRowsShown) {
  NumberedRows rows(1'000'000);
  ScrollingList list(display(), rows, Options());
  ASSERT_EQ(list.Status(), 0);
  for (int i = 0; i < 10; ++i) backend().PushKey(keys::kPgDn);
  Then([](const Screen& s) {
    EXPECT_EQ(s.RowBytes(4, 2, 8), "row 200 ");
    EXPECT_EQ(s.AttrAt(2, 4), kBarAttr);  // the current row keeps its place
    EXPECT_EQ(s.RowBytes(23, 2, 8), "row 219 ");
    EXPECT_EQ(s.AttrAt(2, 23), kRowAttr);
  });
  backend().PushKey(keys::kEnd);
  Then([](const Screen& s) {
    EXPECT_EQ(s.RowBytes(4, 2, 10), "row 999980");
    EXPECT_EQ(s.RowBytes(23, 2, 10), "row 999999");
    EXPECT_EQ(s.AttrAt(2, 23), kBarAttr);
    // The scroll bar on the right frame edge, its thumb at the bottom.
    EXPECT_EQ(s.At(80, 4).ch, ScrollBar::kUpArrow);
    EXPECT_EQ(s.At(80, 23).ch, ScrollBar::kDownArrow);
    EXPECT_EQ(s.At(80, 22).ch, ScrollBar::kThumbChar);
    EXPECT_EQ(s.AttrAt(80, 22), kSliderAttr);
  });
  backend().PushKeys({keys::kPgUp, keys::kPgUp, keys::kPgUp, keys::kHome});
  for (int i = 0; i < 25; ++i) backend().PushKey(keys::kDown);
  Then([](const Screen& s) {
    EXPECT_EQ(s.RowBytes(4, 2, 7), "row 6  ");
    EXPECT_EQ(s.RowBytes(23, 2, 7), "row 25 ");
    EXPECT_EQ(s.AttrAt(2, 23), kBarAttr);
    EXPECT_EQ(s.At(80, 5).ch, ScrollBar::kThumbChar);  // near the top
  });
  backend().PushKey(keys::kEnter);
  EXPECT_EQ(list.Run(), cmd::kAccept);
  EXPECT_EQ(list.Current().number, 25);
  // First page 20, ten pages down 200, End 20, three pages up 60, Home 20,
  // and six rows scrolled in one at a time.
  EXPECT_EQ(rows.fetched, 20 + 200 + 20 + 60 + 20 + 6);
}

TEST_F(ScrollingListTest, FilterAcceptingNothingLetsEscThrough) {
  NumberedRows rows(1'000'000);
  int64_t looked = 0;
  FilteredRowSource none(rows, [&looked](const Row&) { ++looked; return false; }, 1000);
  ScrollingList list(display(), none, Options());
  backend().PushTimeout();
  backend().PushTimeout();
  backend().PushTimeout();
  backend().PushKey(keys::kEsc);
  EXPECT_EQ(list.Run(), cmd::kCancel);
  EXPECT_FALSE(list.HasCurrent());
  EXPECT_EQ(looked, 4000);  // the first look and three polls, 1000 rows each
}

TEST_F(ScrollingListTest, FilterAcceptingFewRowsShowsThemOnceFound) {
  NumberedRows rows(1'000'000);
  FilteredRowSource few(rows, [](const Row& r) { return r.number % 100'000 == 0; }, 5000);
  ScrollingList list(display(), few, Options());
  backend().SetPollLimits(100'000, 100'000);
  EXPECT_EQ(list.Run(), cmd::kKitEnded);  // input ran out once the search was done
  ASSERT_EQ(list.page().Rows().size(), 10u);
  EXPECT_EQ(Text(2, 4, 6), "row 0 ");
  EXPECT_EQ(Text(2, 13, 11), "row 900000 ");
  EXPECT_EQ(Text(2, 14, 10), std::string(10, ' '));
}

// The source estimates a filtered row's place among all its rows, the
// ones the filter passes over too; at the ends of what the filter lets
// through the thumb still sits at the ends of the bar (rows 5 and 22).
TEST_F(ScrollingListTest, ThumbReachesTheEndsOfAFilteredList) {
  NumberedRows rows(1000);
  int last_shown = 0;
  FilteredRowSource middle(
      rows, [&last_shown](const Row& r) { return r.number >= 400 && r.number <= last_shown; },
      100'000);
  auto thumb_row = [](const Screen& s) {
    for (int row = 5; row <= 22; ++row)
      if (s.At(80, row).ch == ScrollBar::kThumbChar) return row;
    return 0;
  };
  struct Case {
    int last_shown;
    std::vector<int> keys;
    int current, thumb;
  };
  const Case cases[] = {
      {409, {}, 400, 5},                                        // a short list: its first row
      {409, {keys::kDown, keys::kDown, keys::kDown}, 403, 10},  // by row: 3 of 9
      {409, {keys::kEnd}, 409, 22},
      {449, {}, 400, 5},  // longer than the page
      {449, {keys::kEnd}, 449, 22},
      {449, {keys::kEnd, keys::kHome}, 400, 5},
      {449, {keys::kPgDn, keys::kPgDn, keys::kPgDn}, 449, 22},
      {449, {keys::kPgDn, keys::kPgUp, keys::kPgUp}, 400, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.last_shown << " after " << c.keys.size() << " keys");
    last_shown = c.last_shown;
    ScrollingList list(display(), middle, Options());
    for (int key : c.keys) backend().PushKey(key);
    int thumb = -1;
    Then([&](const Screen& s) { thumb = thumb_row(s); });
    backend().PushKey(keys::kEsc);
    EXPECT_EQ(list.Run(), cmd::kCancel);
    EXPECT_EQ(list.Current().number, c.current);
    EXPECT_EQ(thumb, c.thumb);
  }
}

TEST_F(ScrollingListTest, SidewaysScrollingReachesTheLineWidthAndMovesTheHeading) {
  std::string line(255, '.');
  line[114] = 'A';
  line[191] = 'Z';
  std::string heading = line;
  heading[114] = 'H';
  NumberedRows rows(3);
  ScrollingList list(display(), rows, Options(1));
  list.SetRenderer([&line](const Row&) { return line; });
  list.SetRepaintHook([&heading](ScrollingList& l) { l.DrawHeading(heading); });
  for (int i = 0; i < 20; ++i) backend().PushKey(keys::kCtrlRight);
  Then([](const Screen& s) {
    // 78 columns wide: the furthest offset shows characters 114..191.
    EXPECT_EQ(s.RowBytes(3, 2, 1), "H");
    EXPECT_EQ(s.AttrAt(2, 3), 0x10 + role::kHighlight);
    EXPECT_EQ(s.RowBytes(4, 2, 1), "A");
    EXPECT_EQ(s.RowBytes(4, 79, 1), "Z");
    EXPECT_EQ(s.RowBytes(6, 79, 1), "Z");
    EXPECT_EQ(s.RowBytes(7, 2, 78), std::string(78, ' '));  // no fourth row
    EXPECT_EQ(s.At(78, 24).ch, ScrollBar::kThumbChar);     // horizontal bar at its end
  });
  backend().PushKey(keys::kLeft);
  Then([](const Screen& s) { EXPECT_EQ(s.RowBytes(4, 3, 1), "A"); });
  backend().PushKey(keys::kEsc);
  EXPECT_EQ(list.Run(), cmd::kCancel);
  EXPECT_EQ(list.Offset(), 113);
}

TEST_F(ScrollingListTest, ClicksCloseMarkExtraKeysAndHotKeys) {
  NumberedRows rows(100);
  ScrollingList list(display(), rows, Options());
  list.commands().EnableMouse(true);
  list.commands().AddKey(keys::kF8, 208);

  backend().PushClick(10, 6);   // third row becomes current
  backend().PushClick(80, 23);  // the down arrow of the scroll bar
  backend().PushClick(10, 7);   // a click on the current row accepts it
  EXPECT_EQ(list.Run(), cmd::kAccept);
  EXPECT_EQ(list.Current().number, 3);

  backend().PushClick(80, 20);  // the track below the thumb: a page down
  backend().PushClick(30, 1);   // outside the list
  EXPECT_EQ(list.Run(), cmd::kMouseClick);
  EXPECT_FALSE(list.ClickedCloseMark());
  EXPECT_EQ(list.Current().number, 23);

  backend().PushClick(3, 3);  // the close mark on the top frame edge
  EXPECT_EQ(list.Run(), cmd::kMouseClick);
  EXPECT_TRUE(list.ClickedCloseMark());
  EXPECT_EQ(Text(2, 3, 3), "[■]");

  backend().PushKey(keys::kF8);
  EXPECT_EQ(list.Run(), 208);
  PostedCommand posted;
  backend().PushKey(keys::kF5);
  EXPECT_EQ(list.Run(HotKeys::Post(posted)), cmd::kQuickUpdateF5);
  EXPECT_EQ(posted.Code(), cmd::kQuickUpdate);
}

TEST_F(ScrollingListTest, SourceFailureEndsTheRunWithItsError) {
  NumberedRows rows(100);
  rows.FailAt(25);
  ScrollingList list(display(), rows, Options());
  backend().PushKeys({keys::kPgDn, keys::kEsc});
  EXPECT_EQ(list.Run(), cmd::kKitEnded);
  EXPECT_EQ(list.Error(), 77);
  EXPECT_EQ(list.page().Rows().front().row.number, 0);  // the page stays as it was
}

}  // namespace
}  // namespace vorn::kit
