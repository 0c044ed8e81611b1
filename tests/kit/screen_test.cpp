#include "kit/screen.h"

#include <gtest/gtest.h>

namespace vorn::kit {
namespace {

TEST(ScreenTest, WritesAreClippedAtEveryEdge) {
  Screen s(10, 3);
  s.WriteText(8, 1, "ABCDEF", 0x1F);  // runs off the right edge
  s.WriteText(-2, 2, "xyzAB", 0x20);  // starts left of the screen
  s.WriteText(1, 4, "nowhere", 0x07);
  s.Put(0, 1, 'Q', 0x07);
  s.Put(11, 1, 'Q', 0x07);
  EXPECT_EQ(s.RowBytes(1), "       ABC");
  EXPECT_EQ(s.RowBytes(2), "AB        ");
  EXPECT_EQ(s.AttrAt(10, 1), 0x1F);
  EXPECT_EQ(s.AttrAt(3, 2), 0x07);
  EXPECT_EQ(s.At(0, 0), Cell{});  // outside reads as a default blank
  s.Fill(-5, -5, 50, 50, '#', 0x70);
  EXPECT_EQ(s.RowBytes(3), "##########");
  s.WriteAttr(9, 3, 100, 0x4E);
  EXPECT_EQ(s.At(10, 3), (Cell{'#', 0x4E}));
  EXPECT_EQ(s.At(8, 3), (Cell{'#', 0x70}));
}

TEST(ScreenTest, SaveAndRestoreAnArea) {
  Screen s(20, 5);
  s.WriteText(1, 2, "0123456789", 0x17);
  const SavedArea saved = s.Save(3, 2, 6, 3);
  s.Fill(1, 1, 20, 5, ' ', 0x70);
  s.Restore(saved);
  EXPECT_EQ(s.RowBytes(2, 1, 8), "  2345  ");
  EXPECT_EQ(s.AttrAt(3, 2), 0x17);
  EXPECT_EQ(s.AttrAt(2, 2), 0x70);
  EXPECT_EQ(s.AttrAt(3, 3), 0x07);  // blank row of the saved area came back

  // An area partly off the screen restores its visible part only, and a
  // damaged area (cell count not matching) changes nothing.
  SavedArea off = s.Save(19, 4, 22, 5);
  ASSERT_EQ(off.cells.size(), 8u);
  s.Restore(off);
  SavedArea bad = saved;
  bad.cells.pop_back();
  s.Fill(1, 1, 20, 5, 'x', 0x07);
  s.Restore(bad);
  EXPECT_EQ(s.RowBytes(2, 3, 4), "xxxx");
}

TEST(ScreenTest, RowTextGoesThroughTheCp437Table) {
  Screen s(6, 1);
  s.WriteText(1, 1, std::string("\xC9\xCD\x1B\x00\xBB", 5), 0x07);
  EXPECT_EQ(s.RowText(1), "╔═← ╗ ");
  EXPECT_EQ(s.RowBytes(1, 2, 2), "\xCD\x1B");
}

TEST(ScreenTest, GenerationMovesOnEveryChangeAndResizeBlanks) {
  Screen s(4, 2);
  const uint64_t g = s.Generation();
  s.Put(1, 1, 'a', 0x1E);
  EXPECT_GT(s.Generation(), g);
  s.Resize(5, 3);
  EXPECT_EQ(s.Cols(), 5);
  EXPECT_EQ(s.Rows(), 3);
  EXPECT_EQ(s.At(1, 1), Cell{});
  s.Resize(-1, 0);  // nonsense sizes give an empty screen, not a crash
  s.WriteText(1, 1, "x", 0x07);
  EXPECT_EQ(s.RowBytes(1), "");
}

}  // namespace
}  // namespace vorn::kit
