#include "kit/modal_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "headless_fixture.h"
#include "kit/key_wait.h"

namespace vorn::kit {
namespace {

using Kind = Event::Kind;

// Records what reaches it; Enter (its map's accept) ends the run, and so
// does any key when `end_on_any` is set.
class Recorder : public ModalComponent {
 public:
  Recorder() {
    commands_.AddKey(keys::kEnter, cmd::kAccept);
    commands_.AddKey(keys::kF2, 77);
  }
  const CommandProcessor& Commands() const override { return commands_; }
  void Paint() override { ++paints; }
  int Handle(const Event& event, int command) override {
    seen.push_back({event.kind, event.key, command});
    if (command == cmd::kAccept || command == cmd::kCancel || command == 77) return command;
    return cmd::kNone;
  }
  bool Busy() const override { return work_left > 0; }
  int Work() override {
    --work_left;
    ++worked;
    return cmd::kNone;
  }

  struct Seen {
    Kind kind;
    KeyCode key;
    int command;
  };
  CommandProcessor commands_;
  std::vector<Seen> seen;
  int paints = 0;
  int work_left = 0;
  int worked = 0;
};

using ModalLoopTest = testing::HeadlessTest;

TEST_F(ModalLoopTest, HotKeysAreIgnoredEndedOrPosted) {
  PostedCommand posted;
  struct Case {
    const char* name;
    HotKeys rule;
    KeyCode key;
    int result;      // what the run returns
    int posted;      // what is posted afterwards
    bool handled;    // whether the component saw the key
  } cases[] = {
      {"off", HotKeys::Off(), keys::kAltX, cmd::kAccept, 0, true},
      {"end", HotKeys::End(), keys::kAltX, cmd::kExit, 0, false},
      {"post Alt-X", HotKeys::Post(posted), keys::kAltX, cmd::kExit, cmd::kExit, false},
      {"post Alt-A", HotKeys::Post(posted), keys::kAltA, cmd::kQuickUpdate, cmd::kQuickUpdate, false},
      {"post F5", HotKeys::Post(posted), keys::kF5, cmd::kQuickUpdateF5, cmd::kQuickUpdate, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Install(true);
    posted.Clear();
    Recorder component;
    backend().PushKeys({c.key, keys::kEnter});
    EXPECT_EQ(RunModal(display(), component, c.rule), c.result);
    EXPECT_EQ(posted.Code(), c.posted);
    EXPECT_EQ(!component.seen.empty() && component.seen[0].key == c.key, c.handled);
  }
}

TEST_F(ModalLoopTest, TheComponentsOwnMapWinsOverTheHotKeys) {
  PostedCommand posted;
  Recorder component;
  component.commands_.AddKey(keys::kAltX, 77);
  backend().PushKey(keys::kAltX);
  EXPECT_EQ(RunModal(display(), component, HotKeys::Post(posted)), 77);
  EXPECT_EQ(posted.Code(), 0);
}

TEST_F(ModalLoopTest, PassesOverResizesReleasesAndUnmappedClicksThenEndsWithTheInput) {
  Recorder component;  // mouse input not taken: clicks are dropped
  backend().PushResize(100, 30);
  backend().PushMouse(3, 3, 1, true);
  backend().PushClick(5, 5);
  backend().PushTimeout();
  backend().PushText("a");
  EXPECT_EQ(RunModal(display(), component), cmd::kKitEnded);
  ASSERT_EQ(component.seen.size(), 1u);
  EXPECT_EQ(component.seen[0].key, CharKey('a'));
  EXPECT_EQ(component.seen[0].command, cmd::kNone);
  EXPECT_GE(component.paints, 2);
  EXPECT_EQ(backend().LastScreen().Cols(), 80);  // the virtual screen keeps its size

  Recorder clicked;
  clicked.commands_.EnableMouse(true);
  Install(true);
  backend().PushMouse(4, 4, 1, true);
  backend().PushClick(5, 5);
  EXPECT_EQ(RunModal(display(), clicked), cmd::kKitEnded);
  ASSERT_EQ(clicked.seen.size(), 1u);  // the press only
  EXPECT_EQ(clicked.seen[0].command, cmd::kClick);
}

TEST_F(ModalLoopTest, BusyComponentWorksBetweenPollsAndStillHearsEsc) {
  Recorder component;
  component.work_left = 1000000;  // would take long without input
  component.commands_.AddKey(keys::kEsc, cmd::kCancel);
  backend().PushTimeout();
  backend().PushTimeout();
  backend().PushKey(keys::kEsc);
  EXPECT_EQ(RunModal(display(), component), cmd::kCancel);
  EXPECT_EQ(component.worked, 2);
}

TEST_F(ModalLoopTest, KeyWaitTakesAcceptedKeysAndClicks) {
  KeyWaitOptions only_y;
  only_y.accept = [](KeyCode key) { return KeyChar(key) == 'y'; };
  only_y.clicks = false;
  only_y.at_end = keys::kNone;
  backend().PushClick(1, 1);
  backend().PushText("xy");
  EXPECT_EQ(WaitForKey(display(), only_y), CharKey('y'));
  EXPECT_EQ(WaitForKey(display(), only_y), keys::kNone);  // input ran out

  Install(true);
  backend().PushClick(1, 1, 2);
  EXPECT_EQ(WaitForKey(display()), keys::kEsc);
}

// Keys typed ahead are taken without waiting; keys the script types later
// (when something waits) stay for that wait, and an ended script stops it.
TEST_F(ModalLoopTest, TakingWaitingKeysLeavesLaterInputAlone) {
  backend().PushTypeAhead(keys::kEsc);
  backend().PushTypeAhead(CharKey('a'));
  backend().PushKey(CharKey('n'));
  backend().PushTypeAhead(keys::kEsc);
  EXPECT_EQ(TakeWaitingKeys(display()), (std::vector<KeyCode>{keys::kEsc, CharKey('a')}));
  EXPECT_TRUE(TakeWaitingKeys(display()).empty());
  EXPECT_EQ(WaitForKey(display()), CharKey('n'));
  EXPECT_EQ(TakeWaitingKeys(display()), std::vector<KeyCode>{keys::kEsc});
  EXPECT_TRUE(TakeWaitingKeys(display()).empty());
  WaitForKey(display());  // ends the script, after which input always "waits"
  ASSERT_TRUE(backend().ScriptEnded());
  EXPECT_TRUE(TakeWaitingKeys(display()).empty());
}

}  // namespace
}  // namespace vorn::kit
