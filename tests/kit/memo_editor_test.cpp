#include "kit/memo_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "headless_fixture.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;

// The notes window of the entry screen: interior columns 23-70, rows 14-22.
class MemoEditorTest : public testing::HeadlessTest {
 protected:
  MemoEditorOptions Options(size_t capacity = 420) {
    MemoEditorOptions o;
    o.colours = DistinctColours();
    o.title = " Notes ";
    o.capacity = capacity;
    return o;
  }
};

TEST_F(MemoEditorTest, KeepsTheStoredBytesAndShowsOneLinePerRow) {
  MemoEditor memo(display(), Options());
  const std::string notes = "old disk\r\ncopy of \x0A\x1A two\r\n\r\nend";
  memo.SetText(notes);
  EXPECT_EQ(memo.Text(), notes);
  EXPECT_EQ(memo.Size(), notes.size());
  memo.Draw();
  EXPECT_EQ(Text(23, 14, 9), "old disk ");
  EXPECT_EQ(Text(23, 15, 14), "copy of ◙→ two");  // lone bytes through CP437
  EXPECT_EQ(Text(23, 16, 3), "   ");
  EXPECT_EQ(Text(23, 17, 4), "end ");
  EXPECT_EQ(AttrAt(23, 14), 0x10 + role::kText);
  EXPECT_NE(Text(22, 13, 50).find(" Notes "), std::string::npos);
}

TEST_F(MemoEditorTest, EditsAcrossLinesAndLeavesOnlyWithCtrlEnter) {
  MemoEditor memo(display(), Options());
  memo.SetText("abc\r\ndef");
  backend().PushKeys({keys::kRight, keys::kEnter});  // "a" / "bc" / "def"
  backend().PushText("X");                            // "a" / "Xbc" / "def"
  backend().PushKeys({keys::kDown, keys::kEnd, keys::kDel});  // Del at the very end: nothing
  backend().PushKeys({keys::kCtrlHome, keys::kEnd, keys::kDel});  // "aXbc" / "def"
  backend().PushKeys({keys::kEsc});                               // means nothing here
  backend().PushKeys({keys::kCtrlEnd, keys::kHome, keys::kBackspace});  // "aXbcdef"
  backend().PushKey(keys::kCtrlEnter);
  EXPECT_EQ(memo.Run(), cmd::kAccept);
  EXPECT_EQ(memo.Text(), "aXbcdef");
  EXPECT_EQ(memo.Column(), 4);

  // The hot keys end editing without posting anything.
  backend().PushKey(keys::kAltA);
  EXPECT_EQ(memo.Run(HotKeys::End()), cmd::kQuickUpdate);
  EXPECT_EQ(memo.Text(), "aXbcdef");
}

TEST_F(MemoEditorTest, NeverGrowsBeyondItsCapacity) {
  MemoEditor memo(display(), Options(10));
  backend().PushText("abcdefghijk");  // the eleventh byte is refused
  backend().PushKey(keys::kEnter);     // a line end needs two bytes: refused
  backend().PushKeys({keys::kBackspace, keys::kBackspace, keys::kEnter});
  backend().PushText("zz");            // full again: the second z is refused
  backend().PushKey(keys::kCtrlEnter);
  EXPECT_EQ(memo.Run(), cmd::kAccept);
  EXPECT_EQ(memo.Text(), "abcdefgh\r\n");
  EXPECT_EQ(memo.Size(), 10u);
  EXPECT_EQ(backend().BellCount(), 4);

  // Stored notes longer than the capacity are kept whole but cannot grow.
  const std::string long_notes(12, 'n');
  memo.SetText(long_notes);
  backend().PushText("x");
  backend().PushKey(keys::kCtrlEnter);
  memo.Run();
  EXPECT_EQ(memo.Text(), long_notes);
}

TEST_F(MemoEditorTest, ScrollsToKeepTheCursorInView) {
  MemoEditor memo(display(), Options(2000));
  std::string text;
  for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += std::string(60, 'w') + "END";
  memo.SetText(text);
  backend().PushKeys({keys::kCtrlEnd});
  backend().PushAction([](HeadlessBackend& b) {
    const Screen& s = b.LastScreen();
    EXPECT_EQ(s.RowBytes(22, 23 + 47 - 3, 3), "END");  // last line, scrolled sideways
    EXPECT_EQ(s.CursorRow(), 22);
  });
  backend().PushKeys({keys::kCtrlHome});
  backend().PushAction([](HeadlessBackend& b) {
    EXPECT_EQ(b.LastScreen().RowBytes(14, 23, 7), "line 0 ");
  });
  backend().PushKey(keys::kCtrlEnter);
  EXPECT_EQ(memo.Run(), cmd::kAccept);
}

}  // namespace
}  // namespace vorn::kit
