/*
 * Runs a data-entry screen: a framed window with up to kMaxFields fields in interior coordinates.
 * Text fields are edited by their LineEditor; nested fields end the run with their command when
 * chosen; other kinds show preformatted text held in `shown`. current_ is the index of the field
 * holding the cursor, or -1 for none, and Step, SetCurrentField and Choose only ever set it to an
 * enterable field. Run hands the screen to RunModal, which calls Handle with each event and its
 * mapped command. Ctrl-K followed by D or Q accepts, as Ctrl-Enter does, and the first placement
 * failure in status_ makes Draw and Run do nothing.
 */
#include "kit/entry_screen.h"

#include <algorithm>

#include "kit/picture.h"
#include "kit/text_field.h"

namespace vorn::kit {
namespace {

constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kCtrlK = 11;
constexpr uint8_t kCtrlQ = 17;

// The second key of Ctrl-K Ctrl-D and Ctrl-K Ctrl-Q (the letters alone do too).
bool EndsCtrlK(KeyCode key) {
  const uint8_t ch = KeyChar(key);
  return ch == kCtrlD || ch == kCtrlQ || ch == 'd' || ch == 'D' || ch == 'q' || ch == 'Q';
}

}  // namespace

CommandProcessor EntryScreenCommands() {
  // Starts from the line editor's map so the editing keys keep working, then adds the keys that
  // move between fields and end the run.
  CommandProcessor map = LineEditorCommands();
  map.AddKey(keys::kTab, cmd::kNextField);
  map.AddKey(keys::kShiftTab, cmd::kPrevField);
  map.AddKey(keys::kEnter, cmd::kEnter);
  map.AddKey(keys::kCtrlEnter, cmd::kEntryAccepted);
  map.AddKey(keys::kEsc, cmd::kCancel);
  return map;
}

EntryScreen::EntryScreen(Display& display, const EntryScreenOptions& options)
    : display_(display), window_(display, FramedWindow(options)), status_(window_.Status()),
      commands_(EntryScreenCommands()) {}

int EntryScreen::AddField(const EntryFieldOptions& options) {
  // Only the first failure is kept in status_; a field over the limit is not added and -1 is
  // returned.
  if (FieldCount() >= kMaxFields) {
    if (status_ == kit_status::kOk) status_ = kit_status::kTooManyFields;
    return -1;
  }
  const int width = std::max(options.width, 1);
  const int prompt_len = static_cast<int>(options.prompt.size());
  // A field must lie wholly inside the interior, and its prompt too when it has one. In a 40-wide
  // interior, column 35 with width 8 ends at 42 and fails. A failing field is still added; only
  // the status records the failure.
  const bool fits = options.row >= 1 && options.col >= 1 && options.row <= window_.Height() &&
                    options.col + width - 1 <= window_.Width() &&
                    (prompt_len == 0 ||
                     (options.prompt_row >= 1 && options.prompt_col >= 1 &&
                      options.prompt_row <= window_.Height() &&
                      options.prompt_col + prompt_len - 1 <= window_.Width()));
  if (!fits && status_ == kit_status::kOk) status_ = kit_status::kControlOutside;
  // max_length falls back to the width. Non-text fields get an editor with no room, since their
  // value lives in `shown`.
  const int max_length = options.max_length > 0 ? options.max_length : width;
  Field field{options, LineEditor(options.kind == EntryKind::kText ? max_length : 0), {}, false,
              !options.editable};
  field.opt.width = width;
  const std::string picture = options.picture;
  // The picture is captured by value, so the filter keeps its own copy of it.
  field.editor.SetFilter(
      [picture](int pos, uint8_t ch) { return TextField::ApplyPicture(picture, pos, ch); });
  fields_.push_back(std::move(field));
  return FieldCount() - 1;
}

EntryScreen::Field* EntryScreen::At(int field) {
  return field >= 0 && field < FieldCount() ? &fields_[static_cast<size_t>(field)] : nullptr;
}

const EntryScreen::Field* EntryScreen::At(int field) const {
  return field >= 0 && field < FieldCount() ? &fields_[static_cast<size_t>(field)] : nullptr;
}

void EntryScreen::SetText(int field, std::string_view text) {
  Field* f = At(field);
  if (f == nullptr) return;
  // Each character is tested against the picture at the position it would take. A refused one
  // (negative result) is dropped, and the next one is tested at the same position.
  std::string kept;
  for (const char c : text) {
    const int ch = TextField::ApplyPicture(f->opt.picture, static_cast<int>(kept.size()),
                                           static_cast<uint8_t>(c));
    if (ch >= 0) kept.push_back(static_cast<char>(ch));
  }
  f->editor.SetText(kept);
  // A field the cursor is not in shows its text from the start.
  if (field != current_) f->editor.SetCursor(0);
  f->shown = f->editor.Text();
}

std::string EntryScreen::Text(int field) const {
  const Field* f = At(field);
  if (f == nullptr) return {};
  // Text fields are read from the editor; every other kind from `shown`.
  return f->opt.kind == EntryKind::kText ? f->editor.Text() : f->shown;
}

void EntryScreen::SetNumber(int field, int64_t value) {
  if (Field* f = At(field)) f->shown = FormatNumber(value, f->opt.picture);
}

void EntryScreen::SetDate(int field, int32_t day_number) {
  if (Field* f = At(field)) f->shown = FormatDate(day_number, f->opt.picture);
}

void EntryScreen::SetTime(int field, int32_t seconds) {
  if (Field* f = At(field)) f->shown = FormatTime(seconds, f->opt.picture);
}

void EntryScreen::SetProtected(int field, bool on) {
  if (Field* f = At(field)) f->is_protected = on;
  if (field == current_ && !Enterable(field)) Step(1);
}

bool EntryScreen::Protected(int field) const {
  const Field* f = At(field);
  return f != nullptr && f->is_protected;
}

void EntryScreen::SetHidden(int field, bool on) {
  if (Field* f = At(field)) f->hidden = on;
  if (field == current_ && !Enterable(field)) Step(1);
}

bool EntryScreen::Hidden(int field) const {
  const Field* f = At(field);
  return f != nullptr && f->hidden;
}

bool EntryScreen::Enterable(int field) const {
  const Field* f = At(field);
  if (f == nullptr || f->hidden || f->is_protected) return false;
  // Only text and nested fields can hold the cursor, so value-only fields are passed over by Tab
  // and the arrows.
  return f->opt.kind == EntryKind::kText || f->opt.kind == EntryKind::kNested;
}

bool EntryScreen::SetCurrentField(int field) {
  if (!Enterable(field)) return false;
  current_ = field;
  Field& f = fields_[static_cast<size_t>(field)];
  f.editor.SetCursor(static_cast<int>(f.editor.Text().size()));
  return true;
}

// The next field (direction 1) or the one before (-1) that can be entered,
// wrapping round; none leaves no current field.
void EntryScreen::Step(int direction) {
  const int n = FieldCount();
  for (int step = 1; step <= n; ++step) {
    // The double modulo keeps the index in 0..n-1 for negative sums: with n = 4, current_ = 0 and
    // direction -1, the first try is (-1 % 4 + 4) % 4 = 3. Starting from -1 with direction 1, the
    // first try is 0. The last try (step n) is the current field itself. With no fields the loop
    // never runs, which avoids a modulo by zero.
    const int index = ((current_ + direction * step) % n + n) % n;
    if (SetCurrentField(index)) return;
  }
  if (!Enterable(current_)) current_ = -1;
}

// A field was chosen: a nested one ends the run with its command.
int EntryScreen::Choose(int field) {
  if (!Enterable(field)) return cmd::kNone;
  // A nested field becomes current without its editor cursor being touched, and its command is
  // returned to end the run.
  if (fields_[static_cast<size_t>(field)].opt.kind == EntryKind::kNested) {
    current_ = field;
    return fields_[static_cast<size_t>(field)].opt.command;
  }
  SetCurrentField(field);
  return cmd::kNone;
}

int EntryScreen::Click(int col, int row) {
  // Screen coordinates become interior ones. Only a field's value cells count, and the first field
  // covering the point wins.
  const int wcol = col - window_.Left() + 1;
  const int wrow = row - window_.Top() + 1;
  for (int i = 0; i < FieldCount(); ++i) {
    const EntryFieldOptions& o = fields_[static_cast<size_t>(i)].opt;
    if (wrow != o.row || wcol < o.col || wcol >= o.col + o.width) continue;
    const int result = Choose(i);
    // The cursor is placed only when the click made this text field current, at scroll offset plus
    // column offset.
    if (result == cmd::kNone && current_ == i && o.kind == EntryKind::kText) {
      Field& f = fields_[static_cast<size_t>(i)];
      f.editor.SetCursor(f.editor.ScrollFor(o.width) + wcol - o.col);
    }
    return result;
  }
  return cmd::kNone;
}

int EntryScreen::HandleKey(KeyCode key, int command) {
  // After Ctrl-K, the next key is used up whatever it is: D or Q, with or without Ctrl, accepts,
  // and any other key is dropped.
  if (after_ctrl_k_) {
    after_ctrl_k_ = false;
    return EndsCtrlK(key) ? cmd::kEntryAccepted : cmd::kNone;
  }
  // Ctrl-K starts the sequence only when the map gives it no command.
  if (command == cmd::kNone && KeyChar(key) == kCtrlK) {
    after_ctrl_k_ = true;
    return cmd::kNone;
  }
  Field* field = At(current_);
  const bool text = field != nullptr && field->opt.kind == EntryKind::kText;
  switch (command) {
    case cmd::kNextField:
    case cmd::kDown:
      Step(1);
      return cmd::kNone;
    case cmd::kPrevField:
    case cmd::kUp:
      Step(-1);
      return cmd::kNone;
    case cmd::kEnter:
      if (field != nullptr && field->opt.kind == EntryKind::kNested) return Choose(current_);
      Step(1);
      return cmd::kNone;
    case cmd::kNone:
      // Typing reaches only a text field. A refused character goes to the error hook, and the bell
      // sounds only when Error returns false.
      if (text && LineEditor::IsTypingKey(key) && !field->editor.HandleChar(KeyChar(key)) &&
          !commands_.Error(kit_error::kBadCharacter)) {
        display_.Bell();
      }
      return cmd::kNone;
    default:
      break;
  }
  // Commands that are not the kit's own (the caller's or hot-key commands) are passed back to the
  // modal loop. Kit commands go to the current text field's editor and otherwise do nothing.
  if (!IsKitCommand(command)) return command;
  if (text) field->editor.HandleCommand(command);
  return cmd::kNone;
}

int EntryScreen::Handle(const Event& event, int command) {
  if (event.kind == Event::Kind::kKey) return HandleKey(event.key, command);
  if (command == cmd::kClick) return Click(event.col, event.row);
  // Other events give back only commands that are not the kit's own.
  return IsKitCommand(command) ? cmd::kNone : command;
}

void EntryScreen::DrawField(int index) {
  Field& f = fields_[static_cast<size_t>(index)];
  const EntryFieldOptions& o = f.opt;
  const bool current = index == current_;
  // A hidden field's prompt and value cells are blanked in the text colour, so it vanishes but
  // keeps its place.
  if (f.hidden) {
    const uint8_t blank = window_.TextAttr();
    window_.Fill(o.prompt_col, o.prompt_row, static_cast<int>(o.prompt.size()), 1, ' ', blank);
    window_.Fill(o.col, o.row, o.width, 1, ' ', blank);
    return;
  }
  if (!o.prompt.empty()) {
    window_.WriteRole(o.prompt_col, o.prompt_row, o.prompt,
                      current ? role::kSelectedPrompt : role::kPrompt);
  }
  int value_role = current ? role::kSelectedField : role::kField;
  // Protection overrides the current-field colour for the value only; the prompt still shows as
  // selected.
  if (f.is_protected) value_role = role::kProtected;
  const uint8_t attr = window_.Attr(value_role);
  if (o.kind == EntryKind::kText) {
    f.editor.Draw(window_.screen(), window_.Left() + o.col - 1, window_.Top() + o.row - 1,
                  o.width, attr, current);
    return;
  }
  // Non-text values are cut or padded to the field width. A current nested field gets the cursor
  // at its first cell.
  std::string shown = f.shown.substr(0, static_cast<size_t>(o.width));
  shown.resize(static_cast<size_t>(o.width), ' ');
  window_.WriteText(o.col, o.row, shown, attr);
  if (current) window_.SetCursor(o.col, o.row);
}

void EntryScreen::Paint() {
  if (!window_.Shown()) return;
  for (int i = 0; i < FieldCount(); ++i) DrawField(i);
  // The cursor is shown only while some field is current.
  window_.screen().ShowCursor(current_ >= 0);
}

void EntryScreen::Draw() {
  if (status_ != kit_status::kOk) return;
  // A current field is chosen before drawing, so a fresh screen starts on the first enterable
  // field.
  if (!Enterable(current_)) Step(1);
  window_.Draw();
  Paint();
}

void EntryScreen::Hide() {
  window_.Hide();
  window_.screen().ShowCursor(false);
}

int EntryScreen::Run(const HotKeys& hot_keys) {
  // A placement failure ends the run at once with kKitEnded.
  if (status_ != kit_status::kOk) return cmd::kKitEnded;
  // The window is drawn only when not already shown, so a second Run keeps the screen as it was.
  if (!window_.Shown()) window_.Draw();
  if (!Enterable(current_)) Step(1);
  // Clears a Ctrl-K left pending from an earlier run.
  after_ctrl_k_ = false;
  const int result = RunModal(display_, *this, hot_keys);
  // The fields are painted once more and the cursor hidden; the window stays up until Hide.
  Paint();
  window_.screen().ShowCursor(false);
  return result;
}

}  // namespace vorn::kit
