/*
 * Drives a progress window on a headless display, writing labels and values into rows of its
 * interior and checking the cells and colours they produce. Values are cut or blank-padded to the
 * width given, numbers go through a picture, and Update presents the screen only once the backend
 * clock has moved on, while Flush presents it at once.
 */
#include "kit/progress_window.h"

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;

using ProgressWindowTest = testing::HeadlessTest;

// The cataloging run's Add/Update window: interior columns 10-70, rows 10-18.
ProgressWindowOptions AddUpdate() {
  ProgressWindowOptions o;
  o.left = 10;
  o.top = 10;
  o.right = 70;
  o.bottom = 18;
  o.title = "[ Add/Update ]";
  o.colours = DistinctColours();
  o.value_role = role::kField;
  return o;
}

TEST_F(ProgressWindowTest, LabelledRowsWithPaddedTextsAndNumbers) {
  ProgressWindow progress(display(), AddUpdate());
  ASSERT_EQ(progress.Status(), 0);
  progress.Show();
  // The title lies in the frame row just above the interior, which with its frame spans screen
  // columns 9 to 71.
  EXPECT_NE(Text(9, 9, 63).find("[ Add/Update ]"), std::string::npos);
  // Interior row r and column c land on screen row 9 + r and column 9 + c, so row 3 is screen row
  // 12 and the value column 16 is screen column 25.
  progress.SetLabel(3, " subDirectory: ");
  progress.SetValue(3, "A:\\A-VERY-LONG-DIRECTORY\\", 20);
  progress.SetLabel(7, "     Archives: ");
  progress.SetNumber(7, 12345, "##,###");
  progress.SetValue(5, "X.TXT", 12);
  // Labels at column 2, values at column 16 (over the label's last blank).
  EXPECT_EQ(Text(11, 12, 14), " subDirectory:");
  EXPECT_EQ(AttrAt(11, 12), 0x10 + role::kText);
  EXPECT_EQ(Text(25, 12, 21), "A:\\A-VERY-LONG-DIREC ");  // cut to 20
  EXPECT_EQ(AttrAt(25, 12), 0x10 + role::kField);
  EXPECT_EQ(Text(25, 16, 6), "12,345");
  progress.SetValue(5, "A", 12);  // a shorter name blanks the rest
  EXPECT_EQ(Text(25, 14, 13), "A            ");
  progress.Hide();
  EXPECT_EQ(Text(25, 12, 5), "     ");
}

TEST_F(ProgressWindowTest, UpdatesPresentAtMostOncePerInterval) {
  ProgressWindow progress(display(), AddUpdate());
  progress.Show();
  // Fifty updates with the clock standing still add no presents; after 100 ms one Update shows the
  // latest number, 49, and Flush then shows 50 without waiting.
  const int shown = backend().PresentCount();
  for (int i = 0; i < 50; ++i) {
    progress.SetNumber(9, i, "##,###");
    progress.Update();
  }
  EXPECT_EQ(backend().PresentCount(), shown);  // the clock has not moved
  backend().AdvanceMs(100);
  progress.Update();
  EXPECT_EQ(backend().PresentCount(), shown + 1);
  EXPECT_EQ(backend().LastScreen().RowBytes(18, 25, 6), "    49");
  progress.SetNumber(9, 50, "##,###");
  progress.Flush();
  EXPECT_EQ(backend().LastScreen().RowBytes(18, 25, 6), "    50");
}

}  // namespace
}  // namespace vorn::kit
