#include "kit/window.h"

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;

class WindowTest : public testing::HeadlessTest {
 protected:
  WindowOptions Options(int left, int top, int right, int bottom) {
    WindowOptions o;
    o.left = left;
    o.top = top;
    o.right = right;
    o.bottom = bottom;
    o.colours = DistinctColours();
    return o;
  }
  // Fills the screen with a recognisable pattern of characters and attributes.
  void Pattern() {
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        screen().Put(c, r, static_cast<uint8_t>('a' + (c + r) % 26),
                     static_cast<uint8_t>((c * 7 + r) & 0x7F));
      }
    }
  }
};

TEST_F(WindowTest, FramedWindowWithTitleAndShadowDrawsAroundItsTextArea) {
  Pattern();
  const Cell under_shadow = screen().At(32, 10);
  WindowOptions o = Options(21, 5, 30, 8);
  o.title = " Hi ";
  o.shadow = true;
  Window w(display(), o);
  ASSERT_EQ(w.Status(), 0);
  w.Draw();

  // Frame one cell outside the text area, single lines by default.
  EXPECT_EQ(Text(20, 4, 12), "┌─── Hi ───┐");
  EXPECT_EQ(Text(20, 5, 12), "│          │");
  EXPECT_EQ(Text(20, 9, 12), "└──────────┘");
  EXPECT_EQ(AttrAt(20, 4), 0x10 + role::kFrame);
  EXPECT_EQ(AttrAt(25, 4), 0x10 + role::kHeader);  // title
  EXPECT_EQ(AttrAt(21, 5), 0x10 + role::kText);    // cleared text area
  // Shadow: two columns right of the frame and the row below, offset by
  // one row and two columns; characters kept, attribute replaced.
  EXPECT_EQ(screen().At(32, 10).ch, under_shadow.ch);
  EXPECT_EQ(AttrAt(32, 10), 0x10 + role::kShadow);
  EXPECT_EQ(AttrAt(33, 5), 0x10 + role::kShadow);
  EXPECT_EQ(AttrAt(22, 10), 0x10 + role::kShadow);
  EXPECT_NE(AttrAt(21, 10), 0x10 + role::kShadow);
  EXPECT_NE(AttrAt(32, 4), 0x10 + role::kShadow);
}

TEST_F(WindowTest, HideAndDestructionPutBackWhatWasUnderneath) {
  Pattern();
  const Screen before = screen();
  {
    WindowOptions o = Options(10, 3, 40, 12);
    o.shadow = true;
    o.title = "Title";
    Window w(display(), o);
    w.Draw();
    w.WriteText(1, 1, "hello");
    w.Hide();
    for (int r = 1; r <= 25; ++r) ASSERT_EQ(screen().RowBytes(r), before.RowBytes(r));
    w.Draw();  // shown again, then destroyed while shown
    w.Draw();  // drawing twice must not save the window as "underneath"
  }
  for (int r = 1; r <= 25; ++r) {
    ASSERT_EQ(screen().RowBytes(r), before.RowBytes(r)) << "row " << r;
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(AttrAt(c, r), before.AttrAt(c, r));
  }
}

TEST_F(WindowTest, WritesAreRelativeToTheTextAreaAndClippedToIt) {
  Window w(display(), Options(21, 5, 30, 6));
  w.Draw();
  w.WriteText(8, 1, "ABCDEF");       // runs past the right edge
  w.WriteText(-1, 2, "xyZW");        // starts left of the text area
  w.WriteText(1, 3, "never shown");  // below the text area
  w.WriteRole(5, 2, "h", role::kHighlight);
  EXPECT_EQ(Text(20, 5, 12), "│       ABC│");
  EXPECT_EQ(Text(20, 6, 12), "│ZW  h     │");
  EXPECT_EQ(AttrAt(25, 6), 0x10 + role::kHighlight);
  EXPECT_EQ(Text(20, 7, 12), "└──────────┘");
  w.SetCursor(3, 2);
  EXPECT_EQ(screen().CursorCol(), 23);
  EXPECT_EQ(screen().CursorRow(), 6);
}

TEST_F(WindowTest, UnframedLineWithItsOwnTextAttribute) {
  WindowOptions o = Options(1, 1, 80, 1);
  o.framed = false;
  o.text_attr = 14;
  Window line(display(), o);
  ASSERT_EQ(line.Status(), 0);
  line.Draw();
  line.WriteText(1, 1, "help text");
  EXPECT_EQ(Text(1, 1, 10), "help text ");
  EXPECT_EQ(AttrAt(1, 1), 14);
  EXPECT_EQ(AttrAt(80, 1), 14);
  EXPECT_EQ(Text(1, 2, 1), " ");  // nothing drawn below
  EXPECT_FALSE(line.OnFrame(1, 2));
}

TEST_F(WindowTest, MonochromeDisplayUsesTheSecondMemberOfEachPair) {
  Install(false);
  WindowOptions o = Options(5, 5, 10, 6);
  o.framed = true;
  Window w(display(), o);
  w.Draw();
  EXPECT_EQ(AttrAt(4, 4), 0x80 + role::kFrame);
  EXPECT_EQ(AttrAt(5, 5), 0x80 + role::kText);
}

TEST_F(WindowTest, CustomFrameCharactersInTheirConfiguredOrder) {
  WindowOptions o = Options(3, 3, 5, 3);
  o.frame = {214, 211, 183, 189, 196, 186};  // TL, BL, TR, BR, horizontal, sides
  Window w(display(), o);
  w.Draw();
  EXPECT_EQ(Text(2, 2, 5), "╓───╖");
  EXPECT_EQ(Text(2, 3, 5), "║   ║");
  EXPECT_EQ(Text(2, 4, 5), "╙───╜");
}

TEST_F(WindowTest, StatusReportsWindowsThatDoNotFitAndTheyDrawNothing) {
  struct Case {
    int left, top, right, bottom;
    bool framed;
    int status;
  } cases[] = {
      {1, 1, 80, 25, false, kit_status::kOk},
      {2, 2, 79, 24, true, kit_status::kOk},
      {1, 2, 10, 5, true, kit_status::kOutsideScreen},   // frame left of column 1
      {70, 20, 80, 25, true, kit_status::kOutsideScreen},
      {10, 10, 5, 12, true, kit_status::kBadGeometry},
  };
  for (const Case& c : cases) {
    WindowOptions o = Options(c.left, c.top, c.right, c.bottom);
    o.framed = c.framed;
    Window w(display(), o);
    EXPECT_EQ(w.Status(), c.status) << c.left << "," << c.top;
    if (c.status != 0) {
      const Screen before = screen();
      w.Draw();
      EXPECT_FALSE(w.Shown());
      EXPECT_EQ(screen().RowBytes(c.top), before.RowBytes(c.top));
    }
  }
}

}  // namespace
}  // namespace vorn::kit
