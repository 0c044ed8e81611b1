/*
 * Checks the scripted headless backend: entries pushed in order come back from ReadEvent one at a
 * time, followed by an end-of-script event that keeps repeating. Timeout entries answer timed
 * reads and move a fake clock, and only type-ahead entries are visible to peeks. Poll limits end a
 * script that is only ever polled, and actions run when a read reaches them. The backend also
 * counts bells, suspends, resumes and presents.
 */
#include "kit/headless_backend.h"

#include <gtest/gtest.h>

namespace vorn::kit {
namespace {

using Kind = Event::Kind;

TEST(HeadlessBackendTest, DeliversTheScriptInOrder) {
  HeadlessBackend b;
  b.PushKeys({keys::kF5, keys::kEsc});
  b.PushText("a");
  // A click yields two events: this press, then its release.
  b.PushClick(10, 3, 2);
  // A resize event also changes the terminal size the backend reports.
  b.PushResize(100, 40);
  Event e = b.ReadEvent(-1);
  EXPECT_EQ(e.kind, Kind::kKey);
  EXPECT_EQ(e.key, keys::kF5);
  EXPECT_EQ(b.ReadEvent(-1).key, keys::kEsc);
  EXPECT_EQ(b.ReadEvent(-1).key, CharKey('a'));
  e = b.ReadEvent(-1);
  EXPECT_EQ(e.kind, Kind::kMouse);
  EXPECT_EQ(e.col, 10);
  EXPECT_EQ(e.row, 3);
  EXPECT_EQ(e.button, 2);
  EXPECT_FALSE(e.released);
  EXPECT_TRUE(b.ReadEvent(-1).released);
  e = b.ReadEvent(-1);
  EXPECT_EQ(e.kind, Kind::kResize);
  EXPECT_EQ(b.TerminalCols(), 100);
  EXPECT_EQ(b.TerminalRows(), 40);
  EXPECT_EQ(b.ReadEvent(-1).kind, Kind::kEndOfScript);
  EXPECT_EQ(b.ReadEvent(50).kind, Kind::kEndOfScript);  // the end sticks
  // Once the script has ended, input counts as waiting, so a loop that peeks before it reads goes
  // on to read the end.
  EXPECT_TRUE(b.InputWaiting());
}

TEST(HeadlessBackendTest, PeeksSeeOnlyTypeAheadKeys) {
  HeadlessBackend b;
  b.PushKey(keys::kEnter);
  EXPECT_FALSE(b.InputWaiting());  // typed when the program waits, not before
  EXPECT_EQ(b.ReadEvent(-1).key, keys::kEnter);
  b.PushTypeAhead(keys::kEsc);
  EXPECT_TRUE(b.InputWaiting());
  EXPECT_EQ(b.ReadEvent(0).key, keys::kEsc);
}

TEST(HeadlessBackendTest, TimeoutsAndTheFakeClock) {
  HeadlessBackend b;
  b.PushTimeout();
  b.PushKey('x');
  b.PushTimeout();
  b.PushKey('y');
  // A timed read that meets a timeout entry returns no event and moves the clock forward by its
  // timeout, from 0 to 200.
  EXPECT_EQ(b.ReadEvent(200).kind, Kind::kNone);
  EXPECT_EQ(b.NowMs(), 200);
  EXPECT_EQ(b.ReadEvent(200).key, 'x');
  EXPECT_EQ(b.ReadEvent(-1).key, 'y');  // a blocking read passes the timeout by
  b.SleepMs(5000);
  EXPECT_EQ(b.NowMs(), 5200);
}

TEST(HeadlessBackendTest, EndlessPollingEndsTheScript) {
  HeadlessBackend b;
  // With these limits, ten timed reads that find nothing end the script.
  b.SetPollLimits(10, 20);
  int reads = 0;
  while (b.ReadEvent(100).kind == Kind::kNone) ASSERT_LT(++reads, 1000);
  EXPECT_EQ(reads, 10);
  EXPECT_TRUE(b.ScriptEnded());

  // A loop that peeks before it reads gets to read the pending key.
  HeadlessBackend p;
  p.SetPollLimits(10, 20);
  p.PushKey(keys::kF8);
  int peeks = 0;
  while (!p.InputWaiting()) ASSERT_LT(++peeks, 1000);
  EXPECT_EQ(p.ReadEvent(0).key, keys::kF8);
  peeks = 0;
  while (!p.InputWaiting()) ASSERT_LT(++peeks, 1000);
  // After the key is read only the end is left, and a peek also sees it as waiting.
  EXPECT_EQ(p.ReadEvent(0).kind, Kind::kEndOfScript);
}

TEST(HeadlessBackendTest, ActionsRunWhenReachedAndCallsAreRecorded) {
  HeadlessBackend b(80, 25, false);
  EXPECT_FALSE(b.HasColour());
  Screen s(80, 25);
  s.WriteText(1, 1, "hello", 0x07);
  std::string seen;
  b.PushKey('a');
  // The action runs only when a read after 'a' reaches it, so seen stays empty until the next
  // ReadEvent.
  b.PushAction([&](HeadlessBackend& h) { seen = h.LastScreen().RowText(1).substr(0, 5); });
  b.PushEndOfScript();
  b.PushKey(keys::kF10);  // behind the end: never delivered
  b.Present(s);
  EXPECT_EQ(b.ReadEvent(-1).key, 'a');
  EXPECT_EQ(seen, "");
  EXPECT_EQ(b.ReadEvent(-1).kind, Kind::kEndOfScript);
  EXPECT_EQ(seen, "hello");
  // Reaching the end throws away the key queued behind it.
  EXPECT_EQ(b.PendingEntries(), 0u);

  b.Bell();
  b.Suspend();
  EXPECT_TRUE(b.Suspended());
  b.Resume();
  EXPECT_EQ(b.BellCount(), 1);
  EXPECT_EQ(b.SuspendCount(), 1);
  EXPECT_EQ(b.ResumeCount(), 1);
  EXPECT_FALSE(b.Suspended());
  EXPECT_EQ(b.PresentCount(), 1);
}

}  // namespace
}  // namespace vorn::kit
