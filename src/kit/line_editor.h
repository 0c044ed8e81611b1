// The single-line editor: text of up to a maximum length edited in a field of
// a given width on one screen row; longer text scrolls sideways so the cursor
// stays visible. Printable characters insert (Ins toggles overwrite),
// Left/Right/Home/End and Ctrl-Left/Right (by word) move, Backspace/Del
// delete. Enter accepts; Esc cancels and restores the text as it was.
//
// The editing core (HandleCommand/HandleChar, Draw) is used by the dialog's
// text fields; Run() is the modal form used by the line input box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/modal_loop.h"
#include "kit/screen.h"

namespace vorn::kit {

class LineEditor {
 public:
  // Decides what a typed character becomes at a text position: the
  // character to store, or -1 to refuse it.
  using CharFilter = std::function<int(int pos, uint8_t ch)>;

  explicit LineEditor(int max_length);

  int MaxLength() const { return max_length_; }
  // Replaces the text (cut to the maximum length); cursor at the end.
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }
  // Cursor position: 0-based index into the text (0..length).
  int Cursor() const { return cursor_; }
  void SetCursor(int pos);
  bool Overwrite() const { return overwrite_; }
  void SetOverwrite(bool on) { overwrite_ = on; }
  void SetFilter(CharFilter filter) { filter_ = std::move(filter); }

  // Applies a kit editing command (cmd::kLeft, kWordRight, kBackspace,
  // kInsertToggle, ...). Returns false for commands it does not handle.
  bool HandleCommand(int command);
  // Types a character. Returns false when refused (filter, field full).
  bool HandleChar(uint8_t ch);
  // True for keys that type a character (printable CP437, no scan-only keys).
  static bool IsTypingKey(KeyCode key);

  // Draws the visible part of the text in a field of `width` cells at
  // screen (col, row), padding with blanks; places the screen cursor on the
  // cursor cell when `show_cursor`.
  void Draw(Screen& screen, int col, int row, int width, uint8_t attr,
            bool show_cursor) const;
  // First text index shown in the field (keeps the cursor inside the field).
  int ScrollFor(int width) const;

  // Modal editing on the display, in the modal loop. Returns cmd::kAccept
  // (Enter), cmd::kCancel (Esc), cmd::kKitEnded (input ran out), a command
  // a caller added to commands() or a hot-key command when the run binds
  // them. Cancel and kit-ended restore the text as it was on entry. The
  // cursor is shown while editing and hidden again afterwards.
  int Run(Display& display, int col, int row, int width, uint8_t attr,
          const HotKeys& hot_keys = {});

  CommandProcessor& commands() { return commands_; }
  const CommandProcessor& commands() const { return commands_; }

 private:
  int CursorCell() const;
  void Insert(uint8_t ch);
  int WordLeft() const;
  int WordRight() const;

  int max_length_;
  std::string text_;
  int cursor_ = 0;
  bool overwrite_ = false;
  mutable int scroll_ = 0;
  CharFilter filter_;
  CommandProcessor commands_;
};

}  // namespace vorn::kit
