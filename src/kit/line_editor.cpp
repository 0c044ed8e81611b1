/*
 * Keeps one line of text with a cursor, an insert/overwrite flag, an optional character filter and
 * a sideways scroll offset. HandleChar and HandleCommand change the text and cursor, and ScrollFor
 * and Draw show the part of the text around the cursor. Run wraps these in a private
 * ModalComponent driven by RunModal, and it puts the entry text back when the run ends with cancel
 * or kit-ended. scroll_ is mutable, so the const drawing path can update it.
 */
#include "kit/line_editor.h"

#include <algorithm>

#include "kit/display.h"

namespace vorn::kit {

// A negative maximum becomes 0, which gives a field that refuses every insert.
LineEditor::LineEditor(int max_length)
    : max_length_(std::max(max_length, 0)), commands_(LineEditorCommands()) {}

void LineEditor::SetText(std::string_view text) {
  // Cutting to max_length_ keeps the text within the limit. Scroll goes back to 0 because the old
  // offset could point past the new text.
  text_ = std::string(text.substr(0, static_cast<size_t>(max_length_)));
  cursor_ = static_cast<int>(text_.size());
  scroll_ = 0;
}

void LineEditor::SetCursor(int pos) {
  cursor_ = std::clamp(pos, 0, static_cast<int>(text_.size()));
}

bool LineEditor::IsTypingKey(KeyCode key) {
  const uint8_t ch = KeyChar(key);
  // Only the low byte counts: arrows and other scan-only keys carry character 0, and 0x7F is
  // excluded as well.
  return ch >= 0x20 && ch != 0x7F;
}

int LineEditor::WordLeft() const {
  // Skips the spaces left of the cursor, then the word before them. With "ab  cd", cursor 6 gives
  // 4 and cursor 4 gives 0.
  int pos = cursor_;
  while (pos > 0 && text_[pos - 1] == ' ') --pos;
  while (pos > 0 && text_[pos - 1] != ' ') --pos;
  return pos;
}

int LineEditor::WordRight() const {
  // Skips the rest of the current word, then the spaces after it, so "ab  cd" from 0 gives 4; at
  // the end it stays at the length.
  const int len = static_cast<int>(text_.size());
  int pos = cursor_;
  while (pos < len && text_[pos] != ' ') ++pos;
  while (pos < len && text_[pos] == ' ') ++pos;
  return pos;
}

bool LineEditor::HandleCommand(int command) {
  const int len = static_cast<int>(text_.size());
  switch (command) {
    case cmd::kLeft: cursor_ = std::max(cursor_ - 1, 0); return true;
    case cmd::kRight: cursor_ = std::min(cursor_ + 1, len); return true;
    case cmd::kHome: cursor_ = 0; return true;
    case cmd::kEnd: cursor_ = len; return true;
    case cmd::kWordLeft: cursor_ = WordLeft(); return true;
    case cmd::kWordRight: cursor_ = WordRight(); return true;
    case cmd::kInsertToggle: overwrite_ = !overwrite_; return true;
    case cmd::kBackspace:
      // The pre-decrement moves the cursor first, so the character before the old cursor is the
      // one erased. At 0 nothing changes, but the command still counts as handled.
      if (cursor_ > 0) text_.erase(static_cast<size_t>(--cursor_), 1);
      return true;
    case cmd::kDelete:
      if (cursor_ < len) text_.erase(static_cast<size_t>(cursor_), 1);
      return true;
    default:
      return false;
  }
}

bool LineEditor::HandleChar(uint8_t ch) {
  int stored = ch;
  // The filter sees the cursor position and may change the byte, or refuse it with any value
  // outside 0..0xFF.
  if (filter_) stored = filter_(cursor_, ch);
  if (stored < 0 || stored > 0xFF) return false;
  // Overwrite at the end of the text falls back to inserting, so only inserts are checked against
  // max_length_.
  const bool replace = overwrite_ && cursor_ < static_cast<int>(text_.size());
  if (!replace && static_cast<int>(text_.size()) >= max_length_) return false;
  if (replace) {
    text_[static_cast<size_t>(cursor_)] = static_cast<char>(stored);
  } else {
    text_.insert(text_.begin() + cursor_, static_cast<char>(stored));
  }
  ++cursor_;
  return true;
}

// After the last character of a full text nothing can be typed, so the
// cursor stays on that character instead of scrolling the field to a blank.
int LineEditor::CursorCell() const { return std::min(cursor_, std::max(max_length_ - 1, 0)); }

int LineEditor::ScrollFor(int width) const {
  const int cell = CursorCell();
  // With no width there is no field: the cursor cell is returned and scroll_ is left alone.
  if (width <= 0) return cell;
  // Scrolls only as far as needed: left to the cursor cell, or right until that cell is the last
  // column. With width 10, scroll 0 and cell 14, scroll becomes 5 and the field shows indices
  // 5..14.
  if (cell < scroll_) scroll_ = cell;
  if (cell >= scroll_ + width) scroll_ = cell - width + 1;
  scroll_ = std::clamp(scroll_, 0, static_cast<int>(text_.size()));
  return scroll_;
}

void LineEditor::Draw(Screen& screen, int col, int row, int width, uint8_t attr,
                      bool show_cursor) const {
  if (width <= 0) return;
  const int first = ScrollFor(width);
  std::string shown = text_.substr(static_cast<size_t>(first),
                                   static_cast<size_t>(width));
  // Padding to the full width blanks whatever a longer earlier text left in the field.
  shown.resize(static_cast<size_t>(width), ' ');
  screen.WriteText(col, row, shown, attr);
  if (show_cursor) screen.SetCursor(col + CursorCell() - first, row);
}

namespace {

// The modal form of the editor: typing and editing commands change the
// text, any other command of the key map ends the run.
class LineEditorRun : public ModalComponent {
 public:
  LineEditorRun(LineEditor& editor, Display& display, int col, int row, int width, uint8_t attr)
      : editor_(editor), display_(display), col_(col), row_(row), width_(width), attr_(attr) {}

  const CommandProcessor& Commands() const override { return editor_.commands(); }
  void Paint() override { editor_.Draw(display_.screen(), col_, row_, width_, attr_, true); }
  int Handle(const Event& event, int command) override {
    // A key that the key map did not turn into a command is typed if it is printable. A refused
    // character is reported as kBadCharacter, and the bell rings only when Error returns false.
    if (event.kind == Event::Kind::kKey && command == cmd::kNone) {
      if (LineEditor::IsTypingKey(event.key) && !editor_.HandleChar(KeyChar(event.key))) {
        if (!editor_.commands().Error(kit_error::kBadCharacter)) display_.Bell();
      }
      return cmd::kNone;
    }
    // Kit commands edit and keep the run going; any other command is returned, and that ends the
    // run.
    if (IsKitCommand(command)) {
      editor_.HandleCommand(command);
      return cmd::kNone;
    }
    return command;
  }

 private:
  LineEditor& editor_;
  Display& display_;
  int col_, row_, width_;
  uint8_t attr_;
};

}  // namespace

int LineEditor::Run(Display& display, int col, int row, int width, uint8_t attr,
                    const HotKeys& hot_keys) {
  Screen& screen = display.screen();
  // The copy is taken before editing so that cancel or running out of input can restore it.
  const std::string original = text_;
  cursor_ = static_cast<int>(text_.size());
  screen.ShowCursor(true);
  LineEditorRun run(*this, display, col, row, width, attr);
  const int result = RunModal(display, run, hot_keys);
  // SetText also moves the cursor to the end and resets the scroll.
  if (result == cmd::kCancel || result == cmd::kKitEnded) SetText(original);
  // The last draw has no cursor and shows the text as it ended.
  Draw(screen, col, row, width, attr, false);
  screen.ShowCursor(false);
  return result;
}

}  // namespace vorn::kit
