// Dialog boxes: a framed window with a title holding controls in tab order.
//
// Geometry: the dialog is placed by its interior (text area) in screen
// coordinates; controls are placed in interior coordinates. Adding a
// control that does not fit sets the initialisation status (Status()).
//
// Keys: the dialog's command map is consulted first (Tab/Shift-Tab move the
// focus, Enter presses the default button or the focused button, Esc gives
// cmd::kCancel, keys added by the caller give their commands). Other keys go
// to the focused control; what it does not take is tried as a hot key
// (Alt+letter always; the plain letter when the focused control does not
// take letters), then Up/Down/Left/Right move the focus. Run() returns
// cmd::kAccept, cmd::kCancel, cmd::kKitEnded, any caller command or a
// hot-key command (when the run binds them). Clicks focus the control
// under the pointer and let it act (a button presses). The dialog runs in
// the modal loop (modal_loop.h).
//
// Colours: the window (frame, title, prompts, fields) from the ColourSet
// roles; buttons and clusters from the DialogColourSet roles.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/check_boxes.h"
#include "kit/colours.h"
#include "kit/command_processor.h"
#include "kit/control.h"
#include "kit/label.h"
#include "kit/modal_loop.h"
#include "kit/numeric_field.h"
#include "kit/pick_list.h"
#include "kit/push_button.h"
#include "kit/radio_buttons.h"
#include "kit/text_field.h"
#include "kit/window.h"

namespace vorn::kit {

// The window's place is its interior, in screen coordinates (the whole
// screen unless set).
struct DialogOptions : WindowLook {
  DialogOptions() {
    frame = FrameChars::Double();
    shadow = true;
  }
  DialogColourSet controls;
  // Check boxes are drawn as check_marks[0] + mark + check_marks[2];
  // radio buttons likewise with radio_marks.
  std::string check_marks = "[ ]";
  uint8_t check_char = 254;
  std::string radio_marks = "( )";
  uint8_t radio_char = 7;
  // Marks drawn on the left and right frame edges at the row where the
  // focused control starts (0: no mark).
  uint8_t focus_mark_left = 16;
  uint8_t focus_mark_right = 17;
};

// A dialog with its interior at `interior` (screen coordinates), the title
// and the two colour sets; the rest as DialogOptions has it.
DialogOptions DialogAt(const Rect& interior, std::string title, const ColourSet& colours,
                       const DialogColourSet& controls);

// A text field with its prompt on its own row, left of it: the usual line
// of a dialog, described in one brace list.
struct FieldOnRow {
  std::string prompt;  // with '&' before the hot letter; empty: none
  int row;
  int prompt_col;
  int col;             // the field
  int width;           // cells shown
  int max_length;      // characters held
  std::string picture;
  int help_index = 0;
};

// Places a labelled control (check boxes, radio buttons, a pick list) in
// its options: the label on `label_row` and the control on the row below,
// both from column `col`.
template <typename LabelledOptions>
void PlaceUnderLabel(LabelledOptions& options, std::string label, int label_row, int col) {
  options.label = std::move(label);
  options.label_row = label_row;
  options.label_col = col;
  options.row = label_row + 1;
  options.col = col;
}

class Dialog : public ModalComponent {
 public:
  using EventHook = std::function<void(Dialog& dialog, int command)>;
  using HelpHook = std::function<void(int help_index)>;
  using ErrorHook = CommandProcessor::ErrorHook;

  // The dialog draws on `display`, which must outlive it.
  Dialog(Display& display, const DialogOptions& options);
  ~Dialog() override;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // 0 when the window and all controls fit; a kit_status number otherwise.
  int Status() const { return status_; }

  TextField* AddTextField(const TextFieldOptions& options);
  // The field with `text` in it.
  TextField* AddTextField(const FieldOnRow& field, std::string_view text);
  NumericField* AddNumericField(const NumericFieldOptions& options);
  CheckBoxes* AddCheckBoxes(const CheckBoxesOptions& options);
  RadioButtons* AddRadioButtons(const RadioButtonsOptions& options);
  PushButton* AddButton(const PushButtonOptions& options);
  Label* AddLabel(const LabelOptions& options);
  PickList* AddPickList(const PickListOptions& options);
  // Any other control (pick lists and the like); owned by the dialog.
  template <typename T>
  T* AddControl(std::unique_ptr<T> control) {
    T* raw = control.get();
    Adopt(std::move(control));
    return raw;
  }
  // A plain frame drawn in the frame role (around a cluster, say).
  void AddFrame(int left, int top, int right, int bottom);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  Control* ControlAt(int index) const;
  int FocusIndex() const { return focus_; }
  Control* Focused() const { return ControlAt(focus_); }
  // Moves the focus (no leave check); false when the control cannot have it.
  bool SetFocus(int index);

  // Runs until an ending command; the dialog stays on the screen afterwards
  // (Hide() or the destructor take it off), so Run() may be called again.
  int Run(const HotKeys& hot_keys = {});
  // Draws the whole dialog / takes it off the screen.
  void Draw();
  void Hide();

  CommandProcessor& commands() { return commands_; }
  // Called after every input that did not end Run(), with the command it
  // gave (cmd::kNone for typing), so callers can react (protect a field...).
  void SetEventHook(EventHook hook) { event_hook_ = std::move(hook); }
  // Called when the focus moves to a control, with its help index.
  void SetHelpHook(HelpHook hook) { help_hook_ = std::move(hook); }
  // Controls report refused input here (goes to the command map's error hook).
  void Error(int code, std::string_view message = {});

  Window& window() { return window_; }
  Display& display() { return window_.display(); }
  const DialogOptions& options() const { return opt_; }
  uint8_t Attr(int role_offset) const { return window_.Attr(role_offset); }
  uint8_t ControlAttr(int dialog_role_offset) const;

  // --- ModalComponent ---
  const CommandProcessor& Commands() const override { return commands_; }
  void Paint() override { DrawControls(); }
  int Handle(const Event& event, int command) override;

 private:
  void Adopt(std::unique_ptr<Control> control);
  void DrawControls();
  void DrawFocusMarks();
  int HandleKey(KeyCode key, int command);
  int HandleClick(int col, int row);
  int HandleHot(char letter, bool alt);
  int Enter();
  int Finish(int command);
  int After(const ControlResult& result);
  bool MoveFocus(int direction);
  bool FocusTo(int index);

  DialogOptions opt_;
  Window window_;
  int status_ = kit_status::kOk;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Rect> frames_;
  int focus_ = -1;
  CommandProcessor commands_;
  EventHook event_hook_;
  HelpHook help_hook_;
};

}  // namespace vorn::kit
