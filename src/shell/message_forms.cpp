/*
 * Provides the program's small modal forms: the bottom-row message and key prompts, a one-line
 * notice, a message box that waits for a key, a line-input box, the Yes/No request and OK error
 * dialogs, and the error and exit paths. The notice, message box and input box share one static
 * message window, so opening any of them replaces whatever that window showed. The request and
 * error dialogs instead build a kit::Dialog on the stack through RunBox. Colours come from one
 * static set that SetMessageFormColours replaces, and the overloads without colour arguments read
 * it at each call. EndProgram drops the message window and the display before the process exits.
 */
#include "shell/message_forms.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/text.h"
#include "kit/command_processor.h"
#include "kit/dialog.h"
#include "kit/display.h"
#include "kit/line_editor.h"
#include "kit/push_button.h"
#include "kit/stdout_text.h"
#include "kit/window.h"

namespace vorn::shell {
namespace {

// Function-local static, so the set exists before any call to SetMessageFormColours and holds
// default-constructed colours until then.
MessageFormColours& Colours() {
  static MessageFormColours colours;
  return colours;
}

// Set by SetEngineErrorSource; while it is null, ComponentError reports engine error 0.
int (*engine_error_source)() = nullptr;

// The one message window shared by the notice, message and input boxes.
std::unique_ptr<kit::Window>& MessageWindow() {
  // Owning pointer; it is empty while no notice, message or input box is open.
  static std::unique_ptr<kit::Window> window;
  return window;
}

kit::Screen& TheScreen() { return kit::Display::Get().screen(); }

// Opens the message window with a text area at the given screen position.
kit::Window& OpenMessageWindow(int left, int top, int right, int bottom) {
  kit::WindowOptions options;
  options.left = left;
  options.top = top;
  options.right = right;
  options.bottom = bottom;
  options.colours = Colours().request_window;
  std::unique_ptr<kit::Window>& window = MessageWindow();
  // The old window is destroyed before the new one is made, so two message windows never exist at
  // once and a notice still open is simply replaced.
  window.reset();
  window = std::make_unique<kit::Window>(options);
  window->Draw();
  return *window;
}

void CloseMessageWindow() { MessageWindow().reset(); }

// Waits for a key or a click; input that runs out counts as Esc.
kit::KeyCode WaitForKey() {
  kit::Display& display = kit::Display::Get();
  for (;;) {
    // A mouse release is skipped so that one click gives one key: a press of button 2 maps to Esc,
    // a press of any other button to Enter.
    kit::Event event = display.WaitKeyOrClick();
    switch (event.kind) {
      case kit::Event::Kind::kKey:
        return event.key;
      case kit::Event::Kind::kMouse:
        if (event.released) continue;
        return event.button == 2 ? kit::keys::kEsc : kit::keys::kEnter;
      case kit::Event::Kind::kEndOfScript:
        // Treating exhausted scripted input as Esc lets every box end instead of waiting forever.
        return kit::keys::kEsc;
      default:
        continue;
    }
  }
}

// Every request and error box uses this fixed rectangle, with labels on rows 2 to 5 and 8-column
// buttons on row 7 inside it.
constexpr int kBoxLeft = 35, kBoxTop = 10, kBoxRight = 70, kBoxBottom = 17;
constexpr int kButtonWidth = 8;
constexpr int kButtonRow = 7;

struct BoxButton {
  const char* caption;
  int column;
  int command;
};

// Runs a request or error box: returns true for accept, false for cancel,
// for the kit ending it and for a dialog that cannot be created.
bool RunBox(const char* title, const BoxLines& lines, const kit::ColourSet& dialog_colours,
            const kit::DialogColourSet& controls, std::initializer_list<BoxButton> buttons) {
  kit::DialogOptions options;
  options.left = kBoxLeft;
  options.top = kBoxTop;
  options.right = kBoxRight;
  options.bottom = kBoxBottom;
  options.colours = dialog_colours;
  options.controls = controls;
  options.title = title;
  kit::Dialog box(options);
  // A dialog whose construction failed counts as a cancel, and no controls are added to it.
  if (box.Status() != kit::kit_status::kOk) return false;
  const std::string* texts[] = {&lines.line1, &lines.line2, &lines.line3, &lines.line4};
  for (int i = 0; i < 4; ++i) {
    kit::LabelOptions label;
    label.text = *texts[i];
    label.row = 2 + i;
    label.centred = true;
    box.AddLabel(label);
  }
  // Only the first button in the list becomes the default, so Enter picks Yes in a request box.
  bool first = true;
  for (const BoxButton& b : buttons) {
    kit::PushButtonOptions button;
    button.caption = b.caption;
    button.row = kButtonRow;
    button.col = b.column;
    button.width = kButtonWidth;
    button.command = b.command;
    button.is_default = first;
    box.AddButton(button);
    first = false;
  }
  // A failure while adding labels or buttons is not reported as false: the status is printed and
  // the program ends with code 1.
  if (box.Status() != kit::kit_status::kOk) {
    kit::WriteStdoutText("Init error: " + std::to_string(box.Status()));
    EndProgram(1);
  }
  box.commands().EnableMouse(true);
  box.Draw();
  const int command = box.Run();
  box.Hide();
  // Hiding and then refreshing puts back what the box covered before the caller continues.
  kit::Display::Get().Refresh();
  // Any command other than kAccept, including No, Esc and the kit ending, reads as cancel.
  return command == kit::cmd::kAccept;
}

}  // namespace

void SetMessageFormColours(const MessageFormColours& colours) { Colours() = colours; }

const MessageFormColours& CurrentMessageFormColours() { return Colours(); }

void ShowBottomMessage(std::string_view text, uint8_t attr) {
  kit::Screen& screen = TheScreen();
  // The text is cut or blank-padded to exactly 80 characters and written at column 1 of the last
  // row, so an empty text clears that row, as KeyPrompt does on leaving. Example: "Saved" becomes
  // "Saved" followed by 75 blanks.
  std::string row(text.substr(0, 80));
  row.resize(80, ' ');
  screen.WriteText(1, screen.Rows(), row, attr);
  kit::Display::Get().Refresh();
}

void ShowBottomMessage(std::string_view text) {
  ShowBottomMessage(text, Colours().main_screen.Attr(kit::role::kStatusLine, true));
}

char KeyPrompt(std::string_view prompt, std::string_view allowed) {
  kit::Display& display = kit::Display::Get();
  ShowBottomMessage(prompt);
  // Keys typed before the prompt appeared are discarded so they cannot answer it.
  display.FlushInput();
  char answer = 0;
  for (;;) {
    kit::Event event = display.WaitKeyOrClick();
    if (event.kind == kit::Event::Kind::kEndOfScript) break;
    if (event.kind != kit::Event::Kind::kKey) continue;
    // Letters are upper-cased before matching, so allowed must hold upper-case letters. An end of
    // script leaves the answer at 0, which is returned.
    char ch = base::AsciiUpper(static_cast<char>(kit::KeyChar(event.key)));
    if (ch != 0 && allowed.find(ch) != std::string_view::npos) {
      answer = ch;
      break;
    }
  }
  ShowBottomMessage("");
  return answer;
}

bool YesNoPrompt(std::string_view prompt) {
  // Only Y counts as yes; N and exhausted input both give false.
  return KeyPrompt(std::string(prompt) + " (Y/N)", "YN") == 'Y';
}

void ShowNotice(std::string_view text) {
  // The notice stays on screen after return, until RemoveNotice or the next message window takes
  // it away.
  kit::Window& window = OpenMessageWindow(20, 5, 60, 5);
  window.WriteRole(1, 1, text, kit::role::kText);
  kit::Display::Get().Refresh();
}

void RemoveNotice() {
  CloseMessageWindow();
  // The refresh is skipped once the display is no longer installed.
  if (kit::Display::Installed()) kit::Display::Get().Refresh();
}

kit::KeyCode MessageBox(std::string_view text) {
  // An empty text opens no window and only waits for a key or click over whatever is on screen.
  if (text.empty()) return WaitForKey();
  // A text too long for the screen is cut so that the frame still fits.
  const int right = std::min(static_cast<int>(text.size()) + 22, 79);
  // Example: a 30-character text gives right 52. From 57 characters on, the right edge stays at
  // column 79.
  kit::Window& window = OpenMessageWindow(20, 5, right, 5);
  window.WriteRole(1, 1, text, kit::role::kText);
  kit::KeyCode key = WaitForKey();
  CloseMessageWindow();
  kit::Display::Get().Refresh();
  return key;
}

bool LineInputBox(std::string_view prompt, std::string* text, int max_length) {
  kit::Window& window = OpenMessageWindow(20, 5, 60, 6);
  window.WriteRole(1, 1, prompt, kit::role::kHeader);
  // A max_length of zero or less still allows one character. The editor shows at most 16 columns
  // even when more characters are allowed.
  const int limit = std::max(1, max_length);
  kit::LineEditor editor(limit);
  editor.SetText(*text);
  const int width = std::min(limit, 16);
  int command = editor.Run(window.Left(), window.Top() + 1, width,
                           window.Attr(kit::role::kField));
  const bool accepted = command == kit::cmd::kAccept;
  // The caller's string is changed only on accept, so on cancel it keeps its original value.
  if (accepted) *text = editor.Text();
  CloseMessageWindow();
  kit::Display::Get().Refresh();
  return accepted;
}

bool RequestBox(const BoxLines& lines, const kit::ColourSet& dialog,
                const kit::DialogColourSet& controls) {
  // Yes at column 6 is the default and returns true; No at column 22 returns false.
  return RunBox(" Request Box ", lines, dialog, controls,
                {{"&Yes", 6, kit::cmd::kAccept}, {"&No", 22, kit::cmd::kCancel}});
}

bool RequestBox(const BoxLines& lines) {
  return RequestBox(lines, Colours().dialog, Colours().controls);
}

bool ErrorBox(const BoxLines& lines, const kit::ColourSet& dialog,
              const kit::DialogColourSet& controls) {
  return RunBox(" Error ", lines, dialog, controls, {{"&OK", 14, kit::cmd::kAccept}});
}

bool ErrorBox(const BoxLines& lines) { return ErrorBox(lines, Colours().dialog, Colours().controls); }

void SetEngineErrorSource(int (*last_engine_error)()) { engine_error_source = last_engine_error; }

void ComponentError(int code, std::string_view text) {
  kit::Screen& screen = TheScreen();
  const int row = screen.Rows();
  // The last row is saved before the box and restored after it, so whatever was shown there
  // survives the error report.
  kit::SavedArea bottom = screen.Save(1, row, screen.Cols(), row);
  std::string message(text);
  // An empty text becomes "Unknown error: " plus the code, so code 12 gives "Unknown error: 12".
  // For the engine code the text is not used, and the engine's last error number is shown instead.
  if (message.empty()) message = "Unknown error: " + std::to_string(code);
  if (code == kEngineErrorCode) {
    EngineErrorBox(engine_error_source ? engine_error_source() : 0);
  } else {
    MessageBox(message);
  }
  screen.Restore(bottom);
  kit::Display::Get().Refresh();
}

void EngineErrorBox(int engine_error) { MessageBox("IsamError: " + std::to_string(engine_error)); }

void FatalError(std::string_view text) {
  MessageBox(text);
  // The cursor is shown again before the exit so the terminal is not left without one.
  TheScreen().ShowCursor(true);
  EndProgram(1);
}

void FatalOutOfMemory() { FatalError("Insufficient memory"); }

void EndProgram(int exit_code) {
  // Does not return: the message window is dropped while the display still exists, then the
  // display is uninstalled and stdout flushed before std::exit.
  CloseMessageWindow();
  if (kit::Display::Installed()) kit::Display::Uninstall();
  std::fflush(stdout);
  std::exit(exit_code);
}

}  // namespace vorn::shell
