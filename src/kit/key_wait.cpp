/*
 * Waits for input by running small modal components through RunModal. KeyWait turns mouse buttons
 * 1 and 2 into Enter and Esc, drops keys the accept option refuses, and ends the run with
 * cmd::kAccept after storing the key, which WaitForKey then reads. CommandWait returns any command
 * that IsKitCommand rejects, and that returned command is what ends the run. TakeWaitingKeys skips
 * the modal loop and reads events directly while the display reports input waiting.
 */
#include "kit/key_wait.h"

namespace vorn::kit {
namespace {

// Click commands of the key wait: the key each button stands for.
constexpr int kLeftClick = 1001;
constexpr int kRightClick = 1002;

class KeyWait : public ModalComponent {
 public:
  explicit KeyWait(const KeyWaitOptions& options) : options_(options) {
    commands_.EnableMouse(options.clicks);
    commands_.MapMouseButton(1, kLeftClick);
    commands_.MapMouseButton(2, kRightClick);
  }
  const CommandProcessor& Commands() const override { return commands_; }
  int Handle(const Event& event, int command) override {
    KeyCode key = event.key;
    if (command == kLeftClick) key = keys::kEnter;
    if (command == kRightClick) key = keys::kEsc;
    // A refused key or click returns cmd::kNone, so the run goes on and key_ keeps its old value.
    if (options_.accept && !options_.accept(key)) return cmd::kNone;
    key_ = key;
    return cmd::kAccept;
  }
  KeyCode key() const { return key_; }

 private:
  KeyWaitOptions options_;
  CommandProcessor commands_;
  KeyCode key_ = keys::kNone;
};

class CommandWait : public ModalComponent {
 public:
  explicit CommandWait(const CommandProcessor& commands) : commands_(commands) {}
  const CommandProcessor& Commands() const override { return commands_; }
  int Handle(const Event&, int command) override {
    return IsKitCommand(command) ? cmd::kNone : command;
  }

 private:
  // A reference, not a copy: the caller's processor must outlive the wait, which holds because the
  // wait lives only inside WaitForCommand.
  const CommandProcessor& commands_;
};

}  // namespace

KeyCode WaitForKey(Display& display, const KeyWaitOptions& options) {
  KeyWait wait(options);
  // Tests the run result, not key_, because when input runs out key_ may still be kNone and
  // options.at_end decides the answer.
  if (RunModal(display, wait) == cmd::kKitEnded) return options.at_end;
  return wait.key();
}

std::vector<KeyCode> TakeWaitingKeys(Display& display) {
  std::vector<KeyCode> keys;
  while (display.InputWaiting()) {
    const Event event = display.NextEvent(0);
    // A kNone or end-of-script event stops the drain even while InputWaiting still reports input,
    // so the loop cannot spin; other non-key events are skipped.
    if (event.kind == Event::Kind::kNone || event.kind == Event::Kind::kEndOfScript) break;
    if (event.kind == Event::Kind::kKey) keys.push_back(event.key);
  }
  return keys;
}

int WaitForCommand(Display& display, const CommandProcessor& commands, const HotKeys& hot_keys) {
  CommandWait wait(commands);
  return RunModal(display, wait, hot_keys);
}

}  // namespace vorn::kit
