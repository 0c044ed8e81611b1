/*
 * Tests Display over a HeadlessBackend: when the screen is presented, handling a terminal smaller
 * than 80x25, flushing type-ahead, choosing 25, 43 or 50 rows, and text written to stdout while
 * the display is open and after Close. Install destroys any earlier display before building a new
 * one, and the Display takes ownership of the backend, so the raw pointer it returns is only valid
 * while display_ keeps that display.
 */
#include "kit/display.h"

#include <gtest/gtest.h>

#include "kit/headless_backend.h"
#include "kit/stdout_text.h"

namespace vorn::kit {
namespace {

using Kind = Event::Kind;

class DisplayTest : public ::testing::Test {
 protected:
  HeadlessBackend* Install(int cols = 80, int rows = 25, bool colour = true) {
    // Reset first so the old display and its backend are gone before the new backend is made.
    display_.reset();
    auto backend = std::make_unique<HeadlessBackend>(cols, rows, colour);
    HeadlessBackend* raw = backend.get();
    display_ = std::make_unique<Display>(std::move(backend));
    return raw;
  }
  std::unique_ptr<Display> display_;
};

TEST_F(DisplayTest, TakesColourFromTheBackendAndPresentsOnRead) {
  HeadlessBackend* b = Install(80, 25, false);
  Display& d = *display_;
  EXPECT_FALSE(d.colour());
  d.screen().WriteText(1, 1, "VORN", 0x1F);
  b->PushKey(keys::kEnter);
  // Writing to the screen does not present it; the backend sees the text only once NextEvent has
  // been called.
  EXPECT_EQ(d.NextEvent().key, keys::kEnter);
  EXPECT_EQ(b->LastScreen().RowBytes(1, 1, 4), "VORN");
  EXPECT_EQ(b->LastScreen().AttrAt(1, 1), 0x1F);
}

TEST_F(DisplayTest, TooSmallTerminalShowsTheMessageAndHoldsKeysBack) {
  HeadlessBackend* b = Install(80, 25);
  Display& d = *display_;
  d.screen().WriteText(1, 1, "main screen", 0x07);
  b->PushResize(60, 20);
  // Text typed while the terminal is too small is dropped, so the next key event after the resize
  // back is 'y'.
  b->PushText("x");  // pressed while the screen cannot be seen: dropped
  b->PushResize(80, 25);
  b->PushText("y");

  Event e = d.NextEvent();
  EXPECT_EQ(e.kind, Kind::kResize);
  EXPECT_TRUE(d.TerminalTooSmall());
  EXPECT_EQ(b->LastScreen().Cols(), 60);
  const std::string shown = b->LastScreen().RowText(1) + b->LastScreen().RowText(2);
  // The message fills the small terminal and names the 80x25 it needs.
  EXPECT_NE(shown.find("80x25"), std::string::npos) << shown;

  EXPECT_EQ(d.NextEvent().kind, Kind::kResize);
  EXPECT_FALSE(d.TerminalTooSmall());
  // Once the terminal is large enough, the saved main screen is presented again.
  EXPECT_EQ(b->LastScreen().RowBytes(1, 1, 11), "main screen");
  EXPECT_EQ(d.NextEvent().key, CharKey('y'));
}

TEST_F(DisplayTest, FlushDropsTypeAheadAndKeepsTheScript) {
  HeadlessBackend* b = Install();
  Display& d = *display_;
  // Type-ahead is dropped by FlushInput; keys queued with PushKey are scripted input and stay.
  b->PushTypeAhead('a');
  b->PushTypeAhead('b');
  b->PushKey(keys::kF5);
  d.FlushInput();
  EXPECT_EQ(d.NextEvent().key, keys::kF5);
  EXPECT_EQ(d.NextEvent().kind, Kind::kEndOfScript);
  d.FlushInput();  // returns even though the ended script always "waits"
}

TEST_F(DisplayTest, TallRowsFollowTheTerminal) {
  const struct {
    int terminal_rows;
    int best;
  } cases[] = {{25, 25}, {42, 25}, {43, 43}, {49, 43}, {50, 50}, {60, 50}};
  for (const auto& c : cases) {
    Install(80, c.terminal_rows);
    Display& d = *display_;
    EXPECT_EQ(d.BestTallRows(), c.best) << c.terminal_rows;
    d.screen().WriteText(1, 1, "x", 0x07);
    d.SetRows(d.BestTallRows());
    EXPECT_EQ(d.screen().Rows(), c.best);
    d.SetRows(50);  // no room for 50 rows changes nothing
    EXPECT_EQ(d.screen().Rows(), c.terminal_rows >= 50 ? 50 : c.best);
    d.SetRows(25);
    EXPECT_EQ(d.screen().Rows(), 25);
    // By the end, the 'x' written at (1, 1) is gone in every case.
    EXPECT_EQ(d.screen().At(1, 1).ch, ' ');
  }
}

TEST_F(DisplayTest, StdoutTextGoesToTheBottomRowWhileOpen) {
  HeadlessBackend* b = Install();
  Display& d = *display_;
  d.screen().Fill(1, 25, 80, 25, '#', 0x4F);
  // While the display is open, stdout text goes to the bottom row with attribute 0x07, covering
  // the '#' fill there.
  d.WriteStdoutText("Initialization complete\r\n");
  EXPECT_EQ(b->LastScreen().RowText(25),
            "Initialization complete" + std::string(80 - 23, ' '));
  EXPECT_EQ(b->LastScreen().AttrAt(80, 25), 0x07);
  // The 11-byte string holds an ESC byte; on Close it is written as the glyph "←" instead of the
  // raw byte.
  d.WriteStdoutText(std::string("bad\x1b[2Jname", 11));
  ASSERT_EQ(d.KeptStdoutTexts().size(), 2u);
  testing::internal::CaptureStdout();
  // Close writes the kept texts to real stdout in order and still keeps them.
  d.Close();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Initialization complete\r\nbad←[2Jname");
  EXPECT_EQ(d.KeptStdoutTexts().size(), 2u);  // still readable after the end

  // Once closed, text is written at once and reads report the end.
  testing::internal::CaptureStdout();
  d.WriteStdoutText("Insufficient memory\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Insufficient memory\n");
  EXPECT_EQ(d.NextEvent().kind, Kind::kEndOfScript);
  // StdoutBytes shows 0x07 and 0x82 as the glyphs given here and passes the tab through unchanged.
  EXPECT_EQ(StdoutBytes(std::string("\x07\x82\t", 3)), "•é\t");
}

TEST(TerminalSizeTest, MinimumIs80x25) {
  EXPECT_TRUE(TerminalBigEnough(80, 25));
  // Both dimensions must be at least 80x25: extra rows do not make up for 79 columns, nor extra
  // columns for 24 rows.
  EXPECT_FALSE(TerminalBigEnough(79, 50));
  EXPECT_FALSE(TerminalBigEnough(132, 24));
  EXPECT_NE(TerminalTooSmallMessage(70, 20).find("70x20"), std::string::npos);
  // VORN and VORNTINT show the same text, so it names neither.
  EXPECT_EQ(TerminalTooSmallMessage(70, 20).find("VORN"), std::string::npos);
}

}  // namespace
}  // namespace vorn::kit
