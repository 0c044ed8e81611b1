// The entry screen: a framed window of labelled fields showing one record,
// some of which the user may change. Each field has a prompt left of it
// and a kind:
//   kText    text edited with the line editor through a picture ("!" any
//            character forced to upper case, "X" any character, "#" a digit)
//   kNumber  a number shown through a number picture ("######")
//   kDate    a day number shown through a date picture ("mm/dd/yy")
//   kTime    seconds since midnight through a time picture ("hh:mm:ss")
//   kNested  a field of one position that stands for more (the notes):
//            choosing it (Enter, a click) ends the run with its command
// Numbers, dates and times are shown only. Any field can be protected
// (shown, never entered) or hidden (neither shown nor entered), and both
// can change from one record to the next.
//
// Keys (EntryScreenCommands): Tab, Enter and Down go to the next field that
// can be entered, Shift-Tab and Up to the one before (wrapping round); the
// line editor's keys edit a text field; Ctrl-Enter, and the two-key
// commands Ctrl-K Ctrl-D and Ctrl-K Ctrl-Q, accept the screen
// (cmd::kEntryAccepted); Esc cancels (cmd::kCancel). Callers add keys to
// commands() and choose the hot-key rule of Run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/colours.h"
#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/line_editor.h"
#include "kit/modal_loop.h"
#include "kit/window.h"

namespace vorn::kit {

enum class EntryKind { kText, kNumber, kDate, kTime, kNested };

struct EntryFieldOptions {
  std::string prompt;            // empty: none
  int prompt_row = 0, prompt_col = 0;
  int row = 1, col = 1;          // the field, window coordinates
  int width = 1;                 // cells shown
  EntryKind kind = EntryKind::kText;
  std::string picture = "X";     // text: character picture; else the display picture
  int max_length = 0;            // text: characters held (0: the width)
  bool editable = false;         // false: protected
  int command = cmd::kNestedField;  // nested: the command choosing it raises
};

struct EntryScreenOptions : WindowLook {
  EntryScreenOptions() { Place(23, 5, 70, 11); }
};

CommandProcessor EntryScreenCommands();

class EntryScreen : public ModalComponent {
 public:
  // The most fields a screen holds.
  static constexpr int kMaxFields = 1998;

  EntryScreen(Display& display, const EntryScreenOptions& options);

  // 0 when the window and every field fit and there are not too many
  // fields; a kit_status number otherwise.
  int Status() const { return status_; }
  // Adds a field; its number (0-based), or -1 when the screen is full.
  int AddField(const EntryFieldOptions& options);
  int FieldCount() const { return static_cast<int>(fields_.size()); }

  // Values. Text goes through the field's picture; a field the cursor is
  // not in shows the start of a text longer than the field.
  void SetText(int field, std::string_view text);
  std::string Text(int field) const;
  void SetNumber(int field, int64_t value);
  void SetDate(int field, int32_t day_number);
  void SetTime(int field, int32_t seconds);
  void SetProtected(int field, bool on);
  bool Protected(int field) const;
  void SetHidden(int field, bool on);
  bool Hidden(int field) const;
  // Whether the user can enter the field (editable and shown).
  bool Enterable(int field) const;

  void SetTitle(std::string_view title) { window_.SetTitle(title); }
  // The field the cursor is in (-1 when none can be entered).
  int CurrentField() const { return current_; }
  bool SetCurrentField(int field);

  void Draw();
  void Hide();
  // Runs until an ending command and returns it; the screen stays shown.
  int Run(const HotKeys& hot_keys = {});

  CommandProcessor& commands() { return commands_; }
  Window& window() { return window_; }

  // --- ModalComponent ---
  const CommandProcessor& Commands() const override { return commands_; }
  void Paint() override;
  int Handle(const Event& event, int command) override;

 private:
  struct Field {
    EntryFieldOptions opt;
    LineEditor editor;
    std::string shown;  // numbers, dates and times as formatted
    bool hidden = false;
    bool is_protected = false;
  };
  Field* At(int field);
  const Field* At(int field) const;
  void Step(int direction);
  int Choose(int field);
  int Click(int col, int row);
  int HandleKey(KeyCode key, int command);
  void DrawField(int index);

  Display& display_;
  Window window_;
  int status_;
  CommandProcessor commands_;
  std::vector<Field> fields_;
  int current_ = -1;
  bool after_ctrl_k_ = false;
};

}  // namespace vorn::kit
