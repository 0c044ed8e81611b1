/*
 * Maps input events to command numbers through two tables, one keyed by DOS key code and one by
 * mouse button. It also builds the standard tables for menus, dialogs, line editors, memos and
 * lists. Translate is the entry point: keys go through keys_, and mouse presses go through
 * buttons_ only while mouse_ is set. The end of a headless key script becomes kKitEnded, and
 * everything else becomes kNone. Error hands a message to an optional hook.
 */
#include "kit/command_processor.h"

namespace vorn::kit {

int CommandProcessor::CommandFor(KeyCode key) const {
  const auto it = keys_.find(key);
  // A key that is not mapped gives kNone.
  return it == keys_.end() ? cmd::kNone : it->second;
}

int CommandProcessor::CommandForButton(int button) const {
  const auto it = buttons_.find(button);
  return it == buttons_.end() ? cmd::kNone : it->second;
}

int CommandProcessor::Translate(const Event& event) const {
  switch (event.kind) {
    case Event::Kind::kKey:
      return CommandFor(event.key);
    case Event::Kind::kMouse:
      // Releases are dropped so that one click gives one command.
      if (!mouse_ || event.released) return cmd::kNone;
      return CommandForButton(event.button);
    case Event::Kind::kEndOfScript:
      return cmd::kKitEnded;
    default:
      return cmd::kNone;
  }
}

bool CommandProcessor::Error(int code, std::string_view message) const {
  // Returns false when no hook is set, so the caller can report the error another way.
  if (!error_hook_) return false;
  error_hook_(code, std::string(message));
  return true;
}

namespace {

void AddCursorKeys(CommandProcessor& map) {
  map.AddKey(keys::kLeft, cmd::kLeft);
  map.AddKey(keys::kRight, cmd::kRight);
  map.AddKey(keys::kUp, cmd::kUp);
  map.AddKey(keys::kDown, cmd::kDown);
  map.AddKey(keys::kHome, cmd::kHome);
  map.AddKey(keys::kEnd, cmd::kEnd);
}

// The keys that edit text in a field: by word, delete, insert/overwrite.
void AddEditingKeys(CommandProcessor& map) {
  map.AddKey(keys::kCtrlLeft, cmd::kWordLeft);
  map.AddKey(keys::kCtrlRight, cmd::kWordRight);
  map.AddKey(keys::kBackspace, cmd::kBackspace);
  map.AddKey(keys::kDel, cmd::kDelete);
  map.AddKey(keys::kIns, cmd::kInsertToggle);
}

}  // namespace

// Menus get only cursor keys, Enter and Esc.
CommandProcessor MenuCommands() {
  CommandProcessor map;
  AddCursorKeys(map);
  map.AddKey(keys::kEnter, cmd::kEnter);
  map.AddKey(keys::kEsc, cmd::kCancel);
  return map;
}

CommandProcessor DialogCommands() {
  CommandProcessor map;
  AddCursorKeys(map);
  // Tab and Shift+Tab move between fields. Enter is kEnter here, not kAccept as in the line
  // editor.
  map.AddKey(keys::kTab, cmd::kNextField);
  map.AddKey(keys::kShiftTab, cmd::kPrevField);
  map.AddKey(keys::kEnter, cmd::kEnter);
  map.AddKey(keys::kEsc, cmd::kCancel);
  AddEditingKeys(map);
  map.AddKey(keys::kPgUp, cmd::kPgUp);
  map.AddKey(keys::kPgDn, cmd::kPgDn);
  return map;
}

CommandProcessor LineEditorCommands() {
  CommandProcessor map;
  AddCursorKeys(map);
  AddEditingKeys(map);
  // In a one-line editor, Enter accepts the text.
  map.AddKey(keys::kEnter, cmd::kAccept);
  map.AddKey(keys::kEsc, cmd::kCancel);
  return map;
}

CommandProcessor MemoCommands() {
  CommandProcessor map;
  AddCursorKeys(map);
  AddEditingKeys(map);
  map.AddKey(keys::kPgUp, cmd::kPgUp);
  map.AddKey(keys::kPgDn, cmd::kPgDn);
  map.AddKey(keys::kCtrlHome, cmd::kTextStart);
  map.AddKey(keys::kCtrlEnd, cmd::kTextEnd);
  // In a memo, Enter stays kEnter and Ctrl+Enter accepts. This table maps no Esc.
  map.AddKey(keys::kEnter, cmd::kEnter);
  map.AddKey(keys::kCtrlEnter, cmd::kAccept);
  return map;
}

CommandProcessor ListCommands() {
  CommandProcessor map;
  AddCursorKeys(map);
  map.AddKey(keys::kPgUp, cmd::kPgUp);
  map.AddKey(keys::kPgDn, cmd::kPgDn);
  // Lists get the word moves from Ctrl+Left/Right but none of the other editing keys.
  map.AddKey(keys::kCtrlLeft, cmd::kWordLeft);
  map.AddKey(keys::kCtrlRight, cmd::kWordRight);
  map.AddKey(keys::kEnter, cmd::kAccept);
  map.AddKey(keys::kEsc, cmd::kCancel);
  return map;
}

}  // namespace vorn::kit
