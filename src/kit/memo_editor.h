// The memo editor: multi-line text in a framed window, held as bytes with
// CR LF between lines (the form notes are stored in), never more than
// `capacity` bytes. Lines are not wrapped; the window scrolls both ways
// to keep the cursor in view.
//
// Keys (MemoCommands): printable characters insert (Ins toggles
// overwrite), Enter breaks the line, Backspace and Del delete (joining
// lines at their ends), the cursor keys, Ctrl-Left/Right by word,
// Home/End on the line, PgUp/PgDn by a window, Ctrl-Home/Ctrl-End to the
// ends of the text. Ctrl-Enter ends the run with cmd::kAccept. Esc means
// nothing unless the caller binds it. Input that would take the text past
// its capacity is refused (the error hook, else the bell).
//
// Bytes other than the CR LF pairs, lone CRs and LFs included, are kept as
// they are and shown through the CP437 table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kit/colours.h"
#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/modal_loop.h"
#include "kit/window.h"

namespace vorn::kit {

struct MemoEditorOptions : WindowLook {
  MemoEditorOptions() { Place(23, 14, 70, 22); }
  size_t capacity = 420;  // bytes of text, line ends included
};

class MemoEditor : public ModalComponent {
 public:
  MemoEditor(Display& display, const MemoEditorOptions& options);

  // 0 when the window fits on the screen; a kit_status number otherwise.
  int Status() const { return window_.Status(); }

  // Replaces the text (kept whole even when longer than the capacity; it
  // can then only shrink); the cursor goes to its start.
  void SetText(std::string_view text);
  // The text with CR LF between lines.
  std::string Text() const;
  size_t Size() const;
  size_t Capacity() const { return opt_.capacity; }
  // Cursor: 0-based line and byte column.
  int Line() const { return line_; }
  int Column() const { return column_; }

  // Shows the window with the text without running it.
  void Draw();
  void Hide() { window_.Hide(); }
  // Edits until Ctrl-Enter (cmd::kAccept), a command the caller added to
  // commands(), a hot-key command when the run binds them, or the end of
  // input (cmd::kKitEnded). The window stays on the screen.
  int Run(const HotKeys& hot_keys = {});

  CommandProcessor& commands() { return commands_; }
  Window& window() { return window_; }

  // --- ModalComponent ---
  const CommandProcessor& Commands() const override { return commands_; }
  void Paint() override;
  int Handle(const Event& event, int command) override;

 private:
  std::string& CurrentLine() { return lines_[static_cast<size_t>(line_)]; }
  int LineLength(int line) const { return static_cast<int>(lines_[static_cast<size_t>(line)].size()); }
  bool Fits(size_t more) const { return Size() + more <= opt_.capacity; }
  void Refuse();
  void Type(uint8_t ch);
  void BreakLine();
  void Backspace();
  void Delete();
  void Edit(int command);
  void MoveTo(int line, int column);
  void WordLeft();
  void WordRight();
  void ScrollToCursor();

  Display& display_;
  MemoEditorOptions opt_;
  Window window_;
  CommandProcessor commands_;
  std::vector<std::string> lines_{std::string()};
  int line_ = 0;
  int column_ = 0;
  int top_ = 0;   // first line shown
  int left_ = 0;  // first column shown
  bool overwrite_ = false;
};

}  // namespace vorn::kit
