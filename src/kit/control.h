// The base of every dialog control (fields, clusters, buttons, labels, pick
// lists). A control lives inside a Dialog, is placed in the
// dialog's interior coordinates (1-based, (1,1) = the interior's top-left
// cell) and draws itself through the dialog's window and colour sets.
//
// Input reaches the focused control first; whatever it does not take goes
// back to the dialog (tab order, hot keys, default button).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::kit {

class Dialog;
class Window;

// A rectangle in dialog-interior coordinates, inclusive.
struct Rect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Contains(int col, int row) const {
    return col >= left && col <= right && row >= top && row <= bottom;
  }
};

// What a control did with an input: not taken (the dialog tries other
// uses), taken, or taken and raising a command (a button's command, which
// ends the dialog's Run unless it is a kit command).
struct ControlResult {
  bool taken = false;
  int command = 0;
  static ControlResult Ignored() { return {}; }
  static ControlResult Taken() { return {true, 0}; }
  static ControlResult Raise(int command) { return {true, command}; }
};

class Control {
 public:
  virtual ~Control() = default;

  // Everything the control covers (prompt included), for clicks and fitting.
  virtual Rect Bounds() const = 0;
  virtual void Draw(Dialog& dialog, bool focused) = 0;

  // Whether Tab/Shift-Tab/clicks may give it the focus.
  virtual bool Focusable() const { return !protected_; }
  // Whether plain printable keys belong to it (text fields), so that they
  // are not taken as hot letters while it has the focus.
  virtual bool TakesLetters() const { return false; }

  // Kit commands (cmd::kLeft, kUp, kBackspace, ...) while focused.
  virtual ControlResult HandleCommand(Dialog&, int) { return ControlResult::Ignored(); }
  // A typed character while focused.
  virtual ControlResult HandleChar(Dialog&, uint8_t) { return ControlResult::Ignored(); }
  // A click at an interior position inside Bounds(); the control has the focus.
  virtual ControlResult HandleClick(Dialog&, int, int) { return ControlResult::Taken(); }

  // Hot letters (upper case): HotItem gives which part a letter selects
  // (0 for the control itself, 1.. for cluster items), or -1.
  virtual int HotItem(char letter) const;
  // The hot key chose this control (item as from HotItem); it has the focus.
  virtual ControlResult Activate(Dialog&, int) { return ControlResult::Taken(); }

  // Called before the focus leaves (Tab, click elsewhere, accept). False
  // keeps the focus here (the control reported why through the dialog).
  virtual bool CanLeave(Dialog&) { return true; }
  virtual void OnFocus(Dialog&) {}

  // A protected control is shown but cannot get the focus.
  void SetProtected(bool on) { protected_ = on; }
  bool Protected() const { return protected_; }
  void SetHelpIndex(int index) { help_index_ = index; }
  int HelpIndex() const { return help_index_; }

  // Captions with an '&' before the hot letter: the letter (upper case, 0
  // when none), the caption without the '&'.
  static char CaptionHot(std::string_view caption);
  static std::string CaptionText(std::string_view caption);
  // Writes a caption at interior (col, row) in `attr`, its hot letter in
  // `hot_attr`. Returns the width written.
  static int WriteCaption(Window& window, int col, int row,
                          std::string_view caption, uint8_t attr, uint8_t hot_attr);
  // `r` grown to take in a caption written at interior (col, row); `r`
  // itself for an empty caption.
  static Rect WithCaption(Rect r, std::string_view caption, int col, int row);

 protected:
  char hot_ = 0;  // the control's own hot letter (from its prompt/caption)

 private:
  bool protected_ = false;
  int help_index_ = 0;
};

}  // namespace vorn::kit
