/*
 * A modal dialog that owns its controls inside a framed window, keeps one focused index, and turns
 * events into ending commands. Run hands the dialog to RunModal; Handle takes each event with its
 * translated command and routes keys through HandleKey (ending commands, Tab order, Enter, kit
 * commands, hot letters, typing), clicks through HandleClick and anything else through Finish.
 * Control results pass through After, so a raised kit command is dropped while any other code ends
 * the run. Adopt and AddFrame record geometry problems in status_, and a dialog with a bad status
 * does not draw and ends Run at once with cmd::kKitEnded.
 */
#include "kit/dialog.h"

#include "base/text.h"
#include "kit/display.h"
#include "kit/line_editor.h"

namespace vorn::kit {
namespace {

// Any nonzero code outside the kit's 10..29 range ends the dialog; cmd::kNone and kit commands
// stay inside it.
bool IsEnding(int command) { return command != cmd::kNone && !IsKitCommand(command); }

}  // namespace

DialogOptions DialogAt(const Rect& interior, std::string title, const ColourSet& colours,
                       const DialogColourSet& controls) {
  DialogOptions options;
  options.Place(interior.left, interior.top, interior.right, interior.bottom);
  options.title = std::move(title);
  options.colours = colours;
  options.controls = controls;
  return options;
}

Dialog::Dialog(Display& display, const DialogOptions& options)
    : opt_(options), window_(display, FramedWindow(options)), commands_(DialogCommands()) {
  // The window's own status comes first; Adopt and AddFrame only overwrite kOk, so the first
  // problem recorded is the one kept.
  status_ = window_.Status();
}

Dialog::~Dialog() { Hide(); }

TextField* Dialog::AddTextField(const FieldOnRow& field, std::string_view text) {
  TextFieldOptions options;
  options.prompt = field.prompt;
  options.prompt_row = field.row;
  options.prompt_col = field.prompt_col;
  options.row = field.row;
  options.col = field.col;
  options.width = field.width;
  options.max_length = field.max_length;
  options.picture = field.picture;
  options.text = std::string(text);
  options.help_index = field.help_index;
  return AddTextField(options);
}

TextField* Dialog::AddTextField(const TextFieldOptions& options) {
  return AddControl(std::make_unique<TextField>(options));
}

NumericField* Dialog::AddNumericField(const NumericFieldOptions& options) {
  return AddControl(std::make_unique<NumericField>(options));
}

CheckBoxes* Dialog::AddCheckBoxes(const CheckBoxesOptions& options) {
  return AddControl(std::make_unique<CheckBoxes>(options));
}

RadioButtons* Dialog::AddRadioButtons(const RadioButtonsOptions& options) {
  return AddControl(std::make_unique<RadioButtons>(options));
}

PushButton* Dialog::AddButton(const PushButtonOptions& options) {
  return AddControl(std::make_unique<PushButton>(options));
}

Label* Dialog::AddLabel(const LabelOptions& options) {
  return AddControl(std::make_unique<Label>(options));
}

PickList* Dialog::AddPickList(const PickListOptions& options) {
  return AddControl(std::make_unique<PickList>(options));
}

// Takes ownership and checks that the control lies inside the interior.
void Dialog::Adopt(std::unique_ptr<Control> control) {
  // A label centres itself within the interior width, so it must learn that width before its
  // bounds are measured below.
  if (auto* label = dynamic_cast<Label*>(control.get())) {
    label->SetCentreWidth(window_.Width());
  }
  const Rect r = control->Bounds();
  // An empty rectangle (right < left or bottom < top, as a default Rect is) is never reported as
  // outside.
  const bool empty = r.right < r.left || r.bottom < r.top;
  const bool fits = r.left >= 1 && r.top >= 1 && r.right <= window_.Width() &&
                    r.bottom <= window_.Height();
  if (!empty && !fits && status_ == kit_status::kOk) status_ = kit_status::kControlOutside;
  controls_.push_back(std::move(control));
}

void Dialog::AddFrame(int left, int top, int right, int bottom) {
  frames_.push_back({left, top, right, bottom});
  const bool fits = left >= 1 && top >= 1 && right <= window_.Width() &&
                    bottom <= window_.Height() && right > left && bottom > top;
  if (!fits && status_ == kit_status::kOk) status_ = kit_status::kControlOutside;
}

Control* Dialog::ControlAt(int index) const {
  // An index out of range gives null, which SetFocus and HandleHot rely on to reject targets past
  // the last control.
  if (index < 0 || index >= ControlCount()) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

uint8_t Dialog::ControlAttr(int dialog_role_offset) const {
  return opt_.controls.Attr(dialog_role_offset, window_.display().colour());
}

void Dialog::Error(int code, std::string_view message) {
  // With no error hook set, the user only hears the bell.
  if (!commands_.Error(code, message)) display().Bell();
}

bool Dialog::SetFocus(int index) {
  Control* control = ControlAt(index);
  // This does not ask the current control's CanLeave; FocusTo is the path that asks first.
  if (control == nullptr || !control->Focusable()) return false;
  focus_ = index;
  control->OnFocus(*this);
  if (help_hook_) help_hook_(control->HelpIndex());
  return true;
}

// Moves the focus unless the focused control refuses to be left.
bool Dialog::FocusTo(int index) {
  if (index == focus_) return true;
  Control* current = Focused();
  if (current != nullptr && !current->CanLeave(*this)) return false;
  return SetFocus(index);
}

bool Dialog::MoveFocus(int direction) {
  const int n = ControlCount();
  for (int step = 1; step <= n; ++step) {
    // The index wraps both ways: with 5 controls, focus 0 and direction -1, step 1 gives ((-1 % 5)
    // + 5) % 5 = 4. Steps 1..n end on the current index itself, so a lone focusable control keeps
    // the focus, and no controls gives false.
    const int index = ((focus_ + direction * step) % n + n) % n;
    if (ControlAt(index)->Focusable()) return FocusTo(index);
  }
  return false;
}

void Dialog::Draw() {
  if (status_ != kit_status::kOk) return;
  window_.Draw();
  DrawControls();
}

void Dialog::Hide() {
  window_.Hide();
  display().screen().ShowCursor(false);
}

void Dialog::DrawControls() {
  if (!window_.Shown()) return;
  Screen& screen = display().screen();
  window_.DrawFrameOnly();
  const uint8_t frame_attr = Attr(role::kFrame);
  for (const Rect& f : frames_) {
    // Frames are stored in 1-based interior coordinates, so interior (1,1) maps to the window's
    // Left(), Top() on screen.
    DrawFrame(screen, window_.Left() + f.left - 1, window_.Top() + f.top - 1,
              window_.Left() + f.right - 1, window_.Top() + f.bottom - 1,
              FrameChars::Single(), frame_attr);
  }
  for (int i = 0; i < ControlCount(); ++i) ControlAt(i)->Draw(*this, i == focus_);
  const Control* focused = Focused();
  // The text cursor shows only while the focused control takes letters, such as a text field.
  screen.ShowCursor(focused != nullptr && focused->TakesLetters());
  DrawFocusMarks();
}

// Small marks on the side frames at the focused control's first row.
void Dialog::DrawFocusMarks() {
  const Control* focused = Focused();
  if (focused == nullptr) return;
  // The marks sit on the frame columns just outside the interior, on the screen row of the focused
  // control's top bound; a zero mark character leaves that side unmarked.
  const int row = window_.Top() + focused->Bounds().top - 1;
  Screen& screen = display().screen();
  const uint8_t attr = Attr(role::kFrame);
  if (opt_.focus_mark_left != 0) screen.Put(window_.Left() - 1, row, opt_.focus_mark_left, attr);
  if (opt_.focus_mark_right != 0) {
    screen.Put(window_.Right() + 1, row, opt_.focus_mark_right, attr);
  }
}

int Dialog::Run(const HotKeys& hot_keys) {
  if (status_ != kit_status::kOk) return cmd::kKitEnded;
  if (!window_.Shown()) Draw();
  // With no usable focus, resetting to -1 makes MoveFocus(1) start its search at control 0 and
  // settle on the first focusable one.
  if (Focused() == nullptr || !Focused()->Focusable()) {
    focus_ = -1;
    MoveFocus(1);
  }
  return RunModal(display(), *this, hot_keys);
}

int Dialog::Handle(const Event& event, int command) {
  int result = cmd::kNone;
  if (event.kind == Event::Kind::kKey) {
    result = HandleKey(event.key, command);
  } else if (command == cmd::kClick) {
    result = HandleClick(event.col, event.row);
  } else {
    // Events that are neither keys nor clicks (a right-button press mapped to kCancel, for
    // instance) can only end the dialog.
    result = Finish(command);
  }
  // Only an ending result redraws here and skips the event hook; every other event reaches the
  // hook with its command.
  if (result != cmd::kNone) {
    DrawControls();
    return result;
  }
  if (event_hook_) event_hook_(*this, command);
  return cmd::kNone;
}

// An ending command; accepting first asks the focused control to let go
// (a numeric field out of range keeps the dialog open).
int Dialog::Finish(int command) {
  if (!IsEnding(command)) return cmd::kNone;
  if (command == cmd::kAccept) {
    Control* focused = Focused();
    // Only accepting asks the focused control; cancel and caller codes end even when the control
    // would refuse to be left.
    if (focused != nullptr && !focused->CanLeave(*this)) return cmd::kNone;
  }
  return command;
}

// Through Finish a raised kNone or kit command is dropped, and a raised kAccept still needs the
// focused control's consent.
int Dialog::After(const ControlResult& result) { return Finish(result.command); }

int Dialog::HandleKey(KeyCode key, int command) {
  // Ending keys (Esc, caller hot keys such as Alt-X) finish before the focused control sees them.
  if (IsEnding(command)) return Finish(command);
  if (command == cmd::kNextField || command == cmd::kPrevField) {
    MoveFocus(command == cmd::kNextField ? 1 : -1);
    return cmd::kNone;
  }
  if (command == cmd::kEnter) return Enter();
  Control* focused = Focused();
  // Kit commands go to the focused control first; arrows it does not take move the focus, Up/Left
  // back and Down/Right forward, and other untaken commands do nothing.
  if (command != cmd::kNone) {
    if (focused != nullptr) {
      const ControlResult r = focused->HandleCommand(*this, command);
      if (r.taken) return After(r);
    }
    if (command == cmd::kUp || command == cmd::kLeft) MoveFocus(-1);
    if (command == cmd::kDown || command == cmd::kRight) MoveFocus(1);
    return cmd::kNone;
  }
  // Keys with no command: Alt-letters act as hot keys; typing keys go to the focused control and,
  // if not taken, become plain hot letters.
  if (const char alt = AltLetterOf(key); alt != 0) return HandleHot(alt, true);
  if (!LineEditor::IsTypingKey(key)) return cmd::kNone;
  if (focused != nullptr) {
    const ControlResult r = focused->HandleChar(*this, KeyChar(key));
    if (r.taken) return After(r);
  }
  return HandleHot(base::AsciiUpper(static_cast<char>(KeyChar(key))), false);
}

int Dialog::Enter() {
  Control* focused = Focused();
  if (focused != nullptr) {
    const ControlResult r = focused->HandleCommand(*this, cmd::kEnter);
    if (r.taken) return After(r);
  }
  // When the focused control does not take Enter, the first unprotected default button in control
  // order supplies the command; without one Enter accepts.
  for (const auto& control : controls_) {
    const auto* button = dynamic_cast<const PushButton*>(control.get());
    if (button != nullptr && button->IsDefault() && !button->Protected()) {
      return Finish(button->Command());
    }
  }
  return Finish(cmd::kAccept);
}

// A hot letter: focus the control it names (a label passes it on to the
// next control) and let that control act on it. A plain letter goes first
// to an item of the focused control ("&PRN" in a focused cluster), even when
// an earlier control has the same hot letter.
int Dialog::HandleHot(char letter, bool alt) {
  Control* focused = Focused();
  // A plain letter first tries the focused control's items (item > 0 only); its own hot letter
  // (item 0) falls through to the ordered search below.
  if (!alt && focused != nullptr) {
    const int item = focused->HotItem(letter);
    if (item > 0) return After(focused->Activate(*this, item));
  }
  for (int i = 0; i < ControlCount(); ++i) {
    Control* control = ControlAt(i);
    const int item = control->HotItem(letter);
    if (item < 0) continue;
    int target = i;
    // A label passes its letter on: with the label at index 2 and a protected control at 3, focus
    // goes to 4; no focusable target reports kProtectedItem.
    if (dynamic_cast<Label*>(control) != nullptr) {
      target = i + 1;
      while (target < ControlCount() && !ControlAt(target)->Focusable()) ++target;
    }
    Control* chosen = ControlAt(target);
    if (chosen == nullptr || !chosen->Focusable()) {
      Error(kit_error::kProtectedItem);
      return cmd::kNone;
    }
    // If the focused control refuses to be left, the hot letter is dropped.
    if (!FocusTo(target)) return cmd::kNone;
    // A control reached through a label is activated as item 0, since the label's item number
    // means nothing to it.
    return After(chosen->Activate(*this, target == i ? item : 0));
  }
  // Only an unmatched Alt letter is an error; an unmatched plain letter is ignored silently.
  if (alt) Error(kit_error::kNoSuchHotKey);
  return cmd::kNone;
}

int Dialog::HandleClick(int col, int row) {
  if (!window_.InTextArea(col, row)) return cmd::kNone;
  // Screen to interior coordinates: the window's Left() column becomes interior column 1.
  const int icol = col - window_.Left() + 1;
  const int irow = row - window_.Top() + 1;
  for (int i = 0; i < ControlCount(); ++i) {
    Control* control = ControlAt(i);
    // The first focusable control in insertion order whose bounds hold the point wins, and it is
    // focused before its HandleClick runs.
    if (!control->Focusable() || !control->Bounds().Contains(icol, irow)) continue;
    if (!FocusTo(i)) return cmd::kNone;
    return After(control->HandleClick(*this, icol, irow));
  }
  return cmd::kNone;
}

}  // namespace vorn::kit
