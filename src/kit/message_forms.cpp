/*
 * Implements the message forms on one shared Display. Bottom-row messages and key prompts write
 * straight to the screen's last row. The notice, message box and line input box each open the
 * single message window through OpenMessageWindow, which drops any window already held, so at most
 * one exists at a time. Request and error boxes build a Dialog on the stack in RunBox and hide it
 * before returning. EndProgram is the exit path for fatal errors.
 */
#include "kit/message_forms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "kit/command_processor.h"
#include "kit/dialog.h"
#include "kit/key_wait.h"
#include "kit/line_editor.h"
#include "kit/push_button.h"

namespace vorn::kit {
namespace {

// Screen coordinates of the request and error box interior; the label rows and button row used in
// RunBox count from inside this box.
constexpr int kBoxLeft = 35, kBoxTop = 10, kBoxRight = 70, kBoxBottom = 17;
constexpr int kButtonWidth = 8;
constexpr int kButtonRow = 7;

struct BoxButton {
  const char* caption;
  int column;
  int command;
};

// Yes and No sit side by side on the button row; OK, shown alone, takes a column between them.
constexpr BoxButton kYes{"&Yes", 6, kit::cmd::kAccept};
constexpr BoxButton kNo{"&No", 22, kit::cmd::kCancel};
constexpr BoxButton kOk{"&OK", 14, kit::cmd::kAccept};

void AddBoxButton(kit::Dialog& box, const BoxButton& b, bool is_default) {
  kit::PushButtonOptions button;
  button.caption = b.caption;
  button.row = kButtonRow;
  button.col = b.column;
  button.width = kButtonWidth;
  button.command = b.command;
  button.is_default = is_default;
  box.AddButton(button);
}

}  // namespace

MessageForms::MessageForms(kit::Display& display) : display_(display) {}

MessageForms::~MessageForms() = default;

DialogOptions MessageForms::DialogAt(const Rect& interior, std::string title) const {
  return kit::DialogAt(interior, std::move(title), colours_.dialog, colours_.controls);
}

// Opens the message window with a text area at the given screen position.
kit::Window& MessageForms::OpenMessageWindow(int left, int top, int right, int bottom) {
  kit::WindowOptions options;
  options.left = left;
  options.top = top;
  options.right = right;
  options.bottom = bottom;
  options.colours = colours_.request_window;
  // The old window is destroyed before the new one is built, so two message windows never exist
  // together.
  message_window_.reset();
  message_window_ = std::make_unique<kit::Window>(display_, options);
  message_window_->Draw();
  return *message_window_;
}

void MessageForms::CloseMessageWindow() { message_window_.reset(); }

// Waits for a key or a click; input that runs out counts as Esc.
kit::KeyCode MessageForms::WaitForKey() { return kit::WaitForKey(display_); }

// Runs a request box (Yes/No) or error box (OK): returns true for accept,
// false for cancel, for the kit ending it and for a dialog that cannot be
// created.
bool MessageForms::RunBox(const char* title, const BoxLines& lines,
                          const kit::ColourSet& dialog_colours,
                          const kit::DialogColourSet& controls, bool yes_no) {
  kit::Dialog box(display_, kit::DialogAt({kBoxLeft, kBoxTop, kBoxRight, kBoxBottom}, title,
                                           dialog_colours, controls));
  // A dialog that failed to build ends the call here with false, before any label or button is
  // added.
  if (box.Status() != kit::kit_status::kOk) return false;
  // Pointers let one loop put all four lines, empty ones included, on interior rows 2 to 5.
  const std::string* texts[] = {&lines.line1, &lines.line2, &lines.line3, &lines.line4};
  for (int i = 0; i < 4; ++i) {
    kit::LabelOptions label;
    label.text = *texts[i];
    label.row = 2 + i;
    label.centred = true;
    box.AddLabel(label);
  }
  // The first button is the default, so Enter gives kAccept; a Yes/No box adds No with kCancel
  // after it.
  AddBoxButton(box, yes_no ? kYes : kOk, true);
  if (yes_no) AddBoxButton(box, kNo, false);
  // A failure after the controls were added is fatal: the status goes to standard output and
  // EndProgram does not return.
  if (box.Status() != kit::kit_status::kOk) {
    display_.WriteStdoutText("Init error: " + std::to_string(box.Status()));
    EndProgram(1);
  }
  box.commands().EnableMouse(true);
  box.Draw();
  const int command = box.Run();
  // The box is hidden and the screen refreshed before returning; every command other than kAccept,
  // such as No, Esc or the kit ending, gives false.
  box.Hide();
  display_.Refresh();
  return command == kit::cmd::kAccept;
}

void MessageForms::ShowBottomMessage(std::string_view text, uint8_t attr) {
  kit::Screen& screen = display_.screen();
  // Cut and blank-padded to exactly 80 characters, so a short message fully covers a longer
  // earlier one.
  std::string row(text.substr(0, 80));
  row.resize(80, ' ');
  screen.WriteText(1, screen.Rows(), row, attr);
  display_.Refresh();
}

void MessageForms::ShowBottomMessage(std::string_view text) {
  ShowBottomMessage(text, colours_.main_screen.Attr(kit::role::kStatusLine, true));
}

char MessageForms::KeyPrompt(std::string_view prompt, std::string_view allowed) {
  ShowBottomMessage(prompt);
  // The wait ignores clicks, ends with kNone at the end of input, and takes only keys whose
  // upper-cased character is in `allowed`, so 'y' matches "YN"; keys without a character give 0
  // and never match.
  display_.FlushInput();
  kit::KeyWaitOptions wait;
  wait.clicks = false;
  wait.at_end = kit::keys::kNone;
  wait.accept = [allowed](kit::KeyCode key) {
    const char ch = base::AsciiUpper(static_cast<char>(kit::KeyChar(key)));
    return ch != 0 && allowed.find(ch) != std::string_view::npos;
  };
  const char answer = base::AsciiUpper(static_cast<char>(kit::KeyChar(kit::WaitForKey(display_, wait))));
  // An empty text writes 80 blanks, clearing the prompt.
  ShowBottomMessage("");
  return answer;
}

bool MessageForms::YesNoPrompt(std::string_view prompt) {
  return KeyPrompt(std::string(prompt) + " (Y/N)", "YN") == 'Y';
}

void MessageForms::ShowNotice(std::string_view text) {
  // Top and bottom are both row 5, so the notice has one text row; it stays until RemoveNotice or
  // another message-window form replaces it.
  kit::Window& window = OpenMessageWindow(20, 5, 60, 5);
  window.WriteRole(1, 1, text, kit::role::kText);
  display_.Refresh();
}

void MessageForms::RemoveNotice() {
  CloseMessageWindow();
  display_.Refresh();
}

kit::KeyCode MessageForms::MessageBox(std::string_view text) {
  if (text.empty()) return WaitForKey();
  // A text too long for the screen is cut so that the frame still fits.
  const int right = std::min(static_cast<int>(text.size()) + 22, 79);
  // A 10-character text gives right column 32; from 57 characters on, the right edge stays at 79.
  kit::Window& window = OpenMessageWindow(20, 5, right, 5);
  window.WriteRole(1, 1, text, kit::role::kText);
  kit::KeyCode key = WaitForKey();
  CloseMessageWindow();
  display_.Refresh();
  return key;
}

bool MessageForms::LineInputBox(std::string_view prompt, std::string* text, int max_length) {
  // Two rows: the prompt on the first, the editor on the row below.
  kit::Window& window = OpenMessageWindow(20, 5, 60, 6);
  window.WriteRole(1, 1, prompt, kit::role::kHeader);
  // A limit below 1 becomes 1, and the editor shows at most 16 columns of it.
  const int limit = std::max(1, max_length);
  kit::LineEditor editor(limit);
  editor.SetText(*text);
  const int width = std::min(limit, 16);
  int command = editor.Run(display_, window.Left(), window.Top() + 1, width,
                           window.Attr(kit::role::kField));
  const bool accepted = command == kit::cmd::kAccept;
  // Only an accepted edit writes back; any other command leaves the caller's text untouched.
  if (accepted) *text = editor.Text();
  CloseMessageWindow();
  display_.Refresh();
  return accepted;
}

bool MessageForms::RequestBox(const BoxLines& lines, const kit::ColourSet& dialog,
                              const kit::DialogColourSet& controls) {
  return RunBox(" Request Box ", lines, dialog, controls, true);
}

bool MessageForms::RequestBox(const BoxLines& lines) {
  return RequestBox(lines, colours_.dialog, colours_.controls);
}

bool MessageForms::ErrorBox(const BoxLines& lines, const kit::ColourSet& dialog,
                            const kit::DialogColourSet& controls) {
  return RunBox(" Error ", lines, dialog, controls, false);
}

bool MessageForms::ErrorBox(const BoxLines& lines) {
  return ErrorBox(lines, colours_.dialog, colours_.controls);
}

void MessageForms::ComponentError(int code, std::string_view text) {
  kit::Screen& screen = display_.screen();
  const int row = screen.Rows();
  // The last row is saved and restored around the box, so a bottom-row message shown before the
  // error is back afterwards.
  kit::SavedArea bottom = screen.Save(1, row, screen.Cols(), row);
  std::string message(text);
  if (message.empty()) message = "Unknown error: " + std::to_string(code);
  if (code == kEngineErrorCode) {
    // Without an engine error source the box shows 0; the built message text is used only for
    // other codes.
    EngineErrorBox(engine_error_ ? engine_error_() : 0);
  } else {
    MessageBox(message);
  }
  screen.Restore(bottom);
  display_.Refresh();
}

void MessageForms::EngineErrorBox(int engine_error) {
  MessageBox("IsamError: " + std::to_string(engine_error));
}

void MessageForms::FatalError(std::string_view text) {
  MessageBox(text);
  display_.screen().ShowCursor(true);
  EndProgram(1);
}

void MessageForms::FatalOutOfMemory() { FatalError("Insufficient memory"); }

void MessageForms::EndProgram(int exit_code) {
  // The message window is released while the display is still open, then the display is closed and
  // standard output flushed before the process exits.
  CloseMessageWindow();
  display_.Close();
  std::fflush(stdout);
  std::exit(exit_code);
}

}  // namespace vorn::kit
