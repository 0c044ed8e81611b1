// A backend with no terminal: input comes from a script, time from a fake
// clock, and the last presented screen is kept for tests to read.
//
// The script is a queue of entries consumed in order by ReadEvent. Keys
// pushed with PushKey are "typed when the program waits": ReadEvent gets
// them, InputWaiting does not see them, so FlushInput and keyboard peeks
// during long operations leave the script alone. PushTypeAhead keys are
// already waiting: InputWaiting reports them (to test aborting a long run
// with a key press, say).
//
// When the script is used up, a blocking read returns kEndOfScript at once
// and from then on every read does. Reads with a timeout return kNone
// (advancing the clock by the timeout) until too many come in a row, which
// also ends the script. A long run of InputWaiting calls that find nothing
// waiting makes it report true once, so a loop that polls before reading
// goes on to read the next entry (or the end) instead of spinning.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "kit/backend.h"
#include "kit/keys.h"
#include "kit/screen.h"

namespace vorn::kit {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int cols = 80, int rows = 25, bool colour = true);

  // --- script ---
  void PushKey(KeyCode key);
  void PushKeys(std::initializer_list<KeyCode> keys);
  // Each CP437 byte as the key that types it (see CharKey).
  void PushText(std::string_view cp437);
  void PushTypeAhead(KeyCode key);
  // A left (1) or right (2) click: a press and a release at (col,row).
  void PushClick(int col, int row, int button = 1);
  void PushMouse(int col, int row, int button, bool released);
  // The terminal takes this size when the entry is read; kResize results.
  void PushResize(int cols, int rows);
  // A read with a timeout that times out (kNone); skipped by blocking reads.
  void PushTimeout();
  void PushEndOfScript();
  // Runs when reached (before the next entry is delivered); for looking at
  // the screen in the middle of a modal loop.
  void PushAction(std::function<void(HeadlessBackend&)> action);
  size_t PendingEntries() const { return script_.size(); }
  bool ScriptEnded() const { return ended_; }

  // --- terminal ---
  void SetTerminalSize(int cols, int rows);
  void SetColour(bool colour) { colour_ = colour; }
  // Limits of the endless-polling guard.
  void SetPollLimits(int empty_reads, int empty_peeks);

  // --- what the program did ---
  const Screen& LastScreen() const { return last_screen_; }
  int PresentCount() const { return present_count_; }
  int BellCount() const { return bell_count_; }
  int SuspendCount() const { return suspend_count_; }
  int ResumeCount() const { return resume_count_; }
  bool Suspended() const { return suspended_; }
  // The clock can also be moved by tests.
  void AdvanceMs(int64_t ms) { now_ms_ += ms; }

  // --- Backend ---
  int TerminalCols() const override { return cols_; }
  int TerminalRows() const override { return rows_; }
  bool HasColour() const override { return colour_; }
  void Present(const Screen& screen) override;
  Event ReadEvent(int timeout_ms) override;
  bool InputWaiting() override;
  void Bell() override { ++bell_count_; }
  void Suspend() override;
  void Resume() override;
  int64_t NowMs() override { return now_ms_; }
  void SleepMs(int ms) override;

 private:
  enum class EntryKind { kEvent, kTypeAhead, kResize, kTimeout, kEnd, kAction };
  struct Entry {
    EntryKind kind = EntryKind::kEvent;
    Event event;
    std::function<void(HeadlessBackend&)> action;
  };
  void RunActions();
  Event End();
  Event EmptyRead(int timeout_ms);

  std::deque<Entry> script_;
  int cols_;
  int rows_;
  bool colour_;
  bool ended_ = false;
  int empty_reads_ = 0;
  int empty_peeks_ = 0;
  int empty_read_limit_ = 1000;
  int empty_peek_limit_ = 100000;
  Screen last_screen_;
  int present_count_ = 0;
  int bell_count_ = 0;
  int suspend_count_ = 0;
  int resume_count_ = 0;
  bool suspended_ = false;
  int64_t now_ms_ = 0;
};

}  // namespace vorn::kit
