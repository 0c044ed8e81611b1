// Command processors: the key-to-command maps every interactive component
// reads its input through. A component asks its processor first; a key the
// map knows becomes a command (movement commands the component acts on, or
// an ending command such as accept/cancel or a caller-added one that makes
// the component's Run() return it). Keys the map does not know are handed
// on to the component's own handling (typing, hot letters).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "kit/backend.h"
#include "kit/keys.h"

namespace vorn::kit {

// Command codes. 3, 4 and 5 are the ending commands every component knows;
// 10..29 are the kit's own movement and editing commands, never returned by
// a Run(). Callers add their own codes (for example 201, 205, 215) with
// CommandProcessor::AddKey; any code outside 10..29 ends a Run().
namespace cmd {
constexpr int kNone = 0;
constexpr int kAccept = 3;    // Enter / item chosen / default button
constexpr int kCancel = 4;    // Esc
constexpr int kKitEnded = 5;  // the kit ended the component by itself
constexpr int kMouseClick = 6;  // a click the component did not take (it tells where)
constexpr int kLeft = 10;
constexpr int kRight = 11;
constexpr int kUp = 12;
constexpr int kDown = 13;
constexpr int kHome = 14;
constexpr int kEnd = 15;
constexpr int kPgUp = 16;
constexpr int kPgDn = 17;
constexpr int kWordLeft = 18;    // Ctrl-Left (a list: sideways by several columns)
constexpr int kWordRight = 19;   // Ctrl-Right
constexpr int kBackspace = 20;
constexpr int kDelete = 21;
constexpr int kInsertToggle = 22;
constexpr int kNextField = 23;   // Tab
constexpr int kPrevField = 24;   // Shift-Tab
constexpr int kEnter = 25;       // Enter where the component decides what it means
constexpr int kClick = 26;       // a mouse click; the component looks at the position
constexpr int kToggle = 27;      // Space on a check box or button
constexpr int kTextStart = 28;   // Ctrl-Home in a multi-line editor
constexpr int kTextEnd = 29;     // Ctrl-End
// The program's hot keys, bound in every modal screen that posts them
// (see modal_loop.h): Alt-X, Alt-A and F5.
constexpr int kExit = 201;
constexpr int kQuickUpdate = 205;
constexpr int kQuickUpdateF5 = 215;
// An entry screen's nested field was chosen (the default command of such a
// field), and an entry screen was accepted (Ctrl-Enter, Ctrl-K Ctrl-D,
// Ctrl-K Ctrl-Q).
constexpr int kNestedField = 46;
constexpr int kEntryAccepted = 47;
}  // namespace cmd

// True for the kit's own movement/editing commands (handled inside a
// component, never returned by Run()).
inline bool IsKitCommand(int command) { return command >= 10 && command <= 29; }

class CommandProcessor {
 public:
  using ErrorHook = std::function<void(int code, const std::string& message)>;

  CommandProcessor() = default;

  // Binds a key to a command (replacing any earlier binding of that key).
  void AddKey(KeyCode key, int command) { keys_[key] = command; }
  void RemoveKey(KeyCode key) { keys_.erase(key); }
  // The command bound to a key, or cmd::kNone.
  int CommandFor(KeyCode key) const;

  // Mouse input is taken only when enabled (off at first). Each button maps
  // to a command; by default the left button gives cmd::kClick and the
  // right one cmd::kCancel.
  void EnableMouse(bool on) { mouse_ = on; }
  bool MouseEnabled() const { return mouse_; }
  void MapMouseButton(int button, int command) { buttons_[button] = command; }
  int CommandForButton(int button) const;

  // Turns an event into a command: keys through the map, button presses
  // through the button map (releases and disabled mouse give kNone).
  int Translate(const Event& event) const;

  // Reports an error through the hook. False when no hook is set: the
  // component then sounds the bell.
  void SetErrorHook(ErrorHook hook) { error_hook_ = std::move(hook); }
  bool Error(int code, std::string_view message = {}) const;

 private:
  std::map<KeyCode, int> keys_;
  std::map<int, int> buttons_{{1, cmd::kClick}, {2, cmd::kCancel}};
  bool mouse_ = false;
  ErrorHook error_hook_;
};

// Error codes components pass to the error hook.
namespace kit_error {
constexpr int kProtectedItem = 1;   // a protected menu item or control was chosen
constexpr int kNoSuchHotKey = 2;    // a hot letter that matches nothing
constexpr int kOutOfRange = 3;      // a numeric field's value is outside its range
constexpr int kBadCharacter = 4;    // a character the field's picture refuses
constexpr int kFieldFull = 5;       // no room for another character
}  // namespace kit_error

// Default maps of the components. Each component starts from a copy that
// the caller may extend (Alt-X -> 201 and the like).
CommandProcessor MenuCommands();        // arrows, Home/End, Enter, Esc
CommandProcessor DialogCommands();      // Tab/Shift-Tab, Enter, Esc
CommandProcessor LineEditorCommands();  // cursor keys, Ins/Del/Backspace, Enter, Esc
CommandProcessor ListCommands();        // Up/Down, PgUp/PgDn, Home/End, Left/Right, Enter, Esc
CommandProcessor MemoCommands();        // cursor and editing keys, Enter, Ctrl-Enter (no Esc)

}  // namespace vorn::kit
