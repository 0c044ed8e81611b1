/*
 * Plays a queued script of entries to code that reads events through the Backend interface.
 * ReadEvent and InputWaiting first run any actions at the front of the queue. End clears the queue
 * and sets ended_, after which both calls report the end. The counters empty_reads_ and
 * empty_peeks_ stop polling loops from running for ever, and now_ms_ moves only when reads time
 * out, when the code sleeps or when tests advance it.
 */
#include "kit/headless_backend.h"

#include <utility>

namespace vorn::kit {

HeadlessBackend::HeadlessBackend(int cols, int rows, bool colour)
    : cols_(cols), rows_(rows), colour_(colour), last_screen_(cols, rows) {}

void HeadlessBackend::PushKey(KeyCode key) {
  Entry e;
  e.event.kind = Event::Kind::kKey;
  e.event.key = key;
  script_.push_back(std::move(e));
}

void HeadlessBackend::PushKeys(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) PushKey(k);
}

void HeadlessBackend::PushText(std::string_view cp437) {
  for (char c : cp437) PushKey(CharKey(static_cast<uint8_t>(c)));
}

void HeadlessBackend::PushTypeAhead(KeyCode key) {
  PushKey(key);
  // Marks the entry just pushed, so InputWaiting sees it as waiting.
  script_.back().kind = EntryKind::kTypeAhead;
}

void HeadlessBackend::PushClick(int col, int row, int button) {
  PushMouse(col, row, button, false);
  PushMouse(col, row, button, true);
}

void HeadlessBackend::PushMouse(int col, int row, int button, bool released) {
  Entry e;
  e.event.kind = Event::Kind::kMouse;
  e.event.col = col;
  e.event.row = row;
  e.event.button = button;
  e.event.released = released;
  script_.push_back(std::move(e));
}

void HeadlessBackend::PushResize(int cols, int rows) {
  Entry e;
  e.kind = EntryKind::kResize;
  e.event.kind = Event::Kind::kResize;
  e.event.col = cols;
  e.event.row = rows;
  script_.push_back(std::move(e));
}

void HeadlessBackend::PushTimeout() {
  Entry e;
  e.kind = EntryKind::kTimeout;
  script_.push_back(std::move(e));
}

void HeadlessBackend::PushEndOfScript() {
  Entry e;
  e.kind = EntryKind::kEnd;
  script_.push_back(std::move(e));
}

void HeadlessBackend::PushAction(std::function<void(HeadlessBackend&)> action) {
  Entry e;
  e.kind = EntryKind::kAction;
  e.action = std::move(action);
  script_.push_back(std::move(e));
}

void HeadlessBackend::SetTerminalSize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
}

void HeadlessBackend::SetPollLimits(int empty_reads, int empty_peeks) {
  empty_read_limit_ = empty_reads;
  empty_peek_limit_ = empty_peeks;
}

void HeadlessBackend::Present(const Screen& screen) {
  last_screen_ = screen;
  ++present_count_;
}

void HeadlessBackend::RunActions() {
  while (!script_.empty() && script_.front().kind == EntryKind::kAction) {
    // The action is moved out before pop_front destroys the entry. It may push new entries, and an
    // empty function is skipped.
    auto action = std::move(script_.front().action);
    script_.pop_front();
    if (action) action(*this);
  }
}

Event HeadlessBackend::End() {
  ended_ = true;
  script_.clear();
  Event e;
  e.kind = Event::Kind::kEndOfScript;
  return e;
}

Event HeadlessBackend::EmptyRead(int timeout_ms) {
  // A blocking read on an empty script ends it at once. With the default limit of 1000, the 1001st
  // empty timed read in a row ends it, and each earlier one advances the clock by its timeout.
  if (timeout_ms < 0 || ++empty_reads_ > empty_read_limit_) return End();
  now_ms_ += timeout_ms;
  return Event{};
}

Event HeadlessBackend::ReadEvent(int timeout_ms) {
  if (ended_) return End();
  RunActions();
  // A blocking read never times out: pending timeouts pass by.
  while (timeout_ms < 0 && !script_.empty() && script_.front().kind == EntryKind::kTimeout) {
    script_.pop_front();
    // Actions queued behind a skipped timeout run before the next entry is taken.
    RunActions();
  }
  if (script_.empty()) return EmptyRead(timeout_ms);
  Entry entry = std::move(script_.front());
  script_.pop_front();
  empty_peeks_ = 0;
  switch (entry.kind) {
    case EntryKind::kEnd:
      return End();
    case EntryKind::kTimeout:
      // A timeout entry returns before empty_reads_ is reset, so it does not break a run of empty
      // reads.
      now_ms_ += timeout_ms;
      return Event{};
    case EntryKind::kResize:
      SetTerminalSize(entry.event.col, entry.event.row);
      break;
    default:
      break;
  }
  // Any delivered event clears the run of empty timed reads.
  empty_reads_ = 0;
  return entry.event;
}

bool HeadlessBackend::InputWaiting() {
  // Once ended, polling reports input so that the poller goes on to read the end.
  if (ended_) return true;
  RunActions();
  if (!script_.empty() && script_.front().kind == EntryKind::kTypeAhead) {
    empty_peeks_ = 0;
    return true;
  }
  // A poller that waits for input this way would spin for ever: after a
  // long run of empty peeks let it read the next entry (or the end).
  if (++empty_peeks_ > empty_peek_limit_) {
    empty_peeks_ = 0;
    // With nothing left, ending here makes the read that follows return kEndOfScript.
    if (script_.empty()) End();
    return true;
  }
  return false;
}

void HeadlessBackend::Suspend() {
  ++suspend_count_;
  suspended_ = true;
}

void HeadlessBackend::Resume() {
  ++resume_count_;
  suspended_ = false;
}

void HeadlessBackend::SleepMs(int ms) {
  // Zero or negative sleeps leave the clock alone.
  if (ms > 0) now_ms_ += ms;
}

}  // namespace vorn::kit
