// The message forms through which every part of the program talks to the
// user: bottom-row message, key prompt, Yes/No prompt, notice window,
// message box, line input box, request box, error box, the component error
// handler, the engine error box and the fatal error.
//
// The program keeps one MessageForms (in its context): it draws on the
// program's display and holds the one message window the notice, message
// and input boxes share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kit/colours.h"
#include "kit/dialog.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/window.h"

namespace vorn::kit {

// The colour sets the forms use: the main screen's status-line pair for
// bottom-row messages, the request-window set for the message window, the
// dialog sets for the request and error boxes.
struct MessageFormColours {
  kit::ColourSet main_screen;     // [MSC]
  kit::ColourSet request_window;  // [RWC]
  kit::ColourSet dialog;          // [DBC]
  kit::DialogColourSet controls;  // [DCS]
};

// The four text lines of a request or error box.
struct BoxLines {
  std::string line1, line2, line3, line4;
};

// The error code components pass for an error the catalog engine reported.
constexpr int kEngineErrorCode = 6002;

class MessageForms {
 public:
  explicit MessageForms(kit::Display& display);
  ~MessageForms();
  MessageForms(const MessageForms&) = delete;
  MessageForms& operator=(const MessageForms&) = delete;

  kit::Display& display() { return display_; }
  void SetColours(const MessageFormColours& colours) { colours_ = colours; }
  const MessageFormColours& colours() const { return colours_; }
  // A dialog at `interior` (screen coordinates) in the forms' dialog colours.
  DialogOptions DialogAt(const Rect& interior, std::string title = {}) const;
  // Where the component error handler takes the engine's last error number.
  void SetEngineErrorSource(std::function<int()> last_engine_error) {
    engine_error_ = std::move(last_engine_error);
  }

  // Pads the text to 80 characters and writes it on the last screen row.
  void ShowBottomMessage(std::string_view text, uint8_t attr);
  // Same, in the colour member of the main screen's status-line pair.
  void ShowBottomMessage(std::string_view text);

  // Shows the prompt on the bottom row, discards keys typed before it,
  // reads keys (upper-cased) until one is among `allowed`, clears the row
  // and returns it. Returns 0 when input runs out.
  char KeyPrompt(std::string_view prompt, std::string_view allowed);
  // KeyPrompt with " (Y/N)" added; true for Y.
  bool YesNoPrompt(std::string_view prompt);

  // A one-row window on row 5, columns 20-60, that stays while work goes on.
  void ShowNotice(std::string_view text);
  // Removes the notice window; nothing when none is shown.
  void RemoveNotice();

  // Shows the text in a window on row 5 from column 20 to column length +
  // 22, waits for a key or click and removes the window; returns the key
  // code (a left click gives Enter, a right click Esc, the end of input
  // Esc). An empty text only waits.
  kit::KeyCode MessageBox(std::string_view text);

  // Edits `text` (at most max_length characters) under a prompt. Enter
  // keeps the edited text and returns true; Esc restores it and returns
  // false.
  bool LineInputBox(std::string_view prompt, std::string* text, int max_length);

  // Yes/No dialog titled " Request Box "; true for Yes.
  bool RequestBox(const BoxLines& lines, const kit::ColourSet& dialog,
                  const kit::DialogColourSet& controls);
  bool RequestBox(const BoxLines& lines);
  // OK dialog titled " Error "; true for OK.
  bool ErrorBox(const BoxLines& lines, const kit::ColourSet& dialog,
                const kit::DialogColourSet& controls);
  bool ErrorBox(const BoxLines& lines);

  // The error routine given to components: an engine error (6002) shows
  // the engine error box, anything else the message box; an empty text
  // becomes "Unknown error: " and the code. The bottom row is kept.
  void ComponentError(int code, std::string_view text);
  // The message box with "IsamError: " and the number.
  void EngineErrorBox(int engine_error);

  // Shows the text, waits for a key, restores the cursor and ends the
  // program with exit code 1.
  [[noreturn]] void FatalError(std::string_view text);
  [[noreturn]] void FatalOutOfMemory();
  // Takes the message window away, closes the display (the terminal is
  // restored and the texts kept for standard output are written) and ends
  // the process with the code.
  [[noreturn]] void EndProgram(int exit_code);

 private:
  kit::Window& OpenMessageWindow(int left, int top, int right, int bottom);
  void CloseMessageWindow();
  kit::KeyCode WaitForKey();
  bool RunBox(const char* title, const BoxLines& lines, const kit::ColourSet& dialog_colours,
              const kit::DialogColourSet& controls, bool yes_no);

  kit::Display& display_;
  MessageFormColours colours_;
  std::function<int()> engine_error_;
  std::unique_ptr<kit::Window> message_window_;
};

}  // namespace vorn::kit
