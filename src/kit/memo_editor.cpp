/*
 * Edits multi-line text inside a framed window, keeping it as a vector of lines that Text joins
 * with CR LF. As a ModalComponent run through RunModal, Handle types printable keys and sends kit
 * commands to Edit, which moves the cursor (line_, column_) or splits and joins lines. Typing and
 * line breaks first ask Fits about the bytes they add, and a refusal goes through Refuse. Paint
 * moves top_ and left_ so the cursor stays visible and rewrites every interior row, padding with
 * blanks.
 */
#include "kit/memo_editor.h"

#include <algorithm>

#include "kit/line_editor.h"

namespace vorn::kit {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

MemoEditor::MemoEditor(Display& display, const MemoEditorOptions& options)
    : display_(display), opt_(options), window_(display, FramedWindow(options)),
      commands_(MemoCommands()) {}

// The loop always adds at least one line: empty text gives one empty line, and "a\r\nb\r\n" gives
// "a", "b" and "". Size's lines_.size() - 1 and MoveTo's clamp both depend on there being at least
// one line.
void MemoEditor::SetText(std::string_view text) {
  lines_.clear();
  for (;;) {
    const size_t end = text.find(kLineEnd);
    lines_.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + kLineEnd.size());
  }
  line_ = column_ = top_ = left_ = 0;
}

std::string MemoEditor::Text() const {
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += kLineEnd;
    text += lines_[i];
  }
  return text;
}

size_t MemoEditor::Size() const {
  // Counts one CR LF between each pair of lines, as Text() joins them: lines "ab" and "c" give 2 +
  // 2 + 1 = 5.
  size_t size = kLineEnd.size() * (lines_.size() - 1);
  for (const std::string& line : lines_) size += line.size();
  return size;
}

void MemoEditor::Refuse() {
  // The bell rings only when Error returns false.
  if (!commands_.Error(kit_error::kFieldFull)) display_.Bell();
}

void MemoEditor::Type(uint8_t ch) {
  std::string& line = CurrentLine();
  // Overwrite at the end of a line inserts instead, so only inserts must pass Fits.
  const bool replace = overwrite_ && column_ < LineLength(line_);
  if (!replace && !Fits(1)) return Refuse();
  if (replace) {
    line[static_cast<size_t>(column_)] = static_cast<char>(ch);
  } else {
    line.insert(line.begin() + column_, static_cast<char>(ch));
  }
  ++column_;
}

void MemoEditor::BreakLine() {
  // A break adds the CR LF between the two halves, so it needs room for kLineEnd.size() bytes.
  if (!Fits(kLineEnd.size())) return Refuse();
  // The part after the cursor becomes a new line just below, and the cursor goes to its start.
  std::string rest = CurrentLine().substr(static_cast<size_t>(column_));
  CurrentLine().erase(static_cast<size_t>(column_));
  lines_.insert(lines_.begin() + line_ + 1, std::move(rest));
  MoveTo(line_ + 1, 0);
}

void MemoEditor::Backspace() {
  if (column_ > 0) {
    CurrentLine().erase(static_cast<size_t>(--column_), 1);
  } else if (line_ > 0) {
    // At column 0 this line joins onto the previous one and the cursor lands where they meet. This
    // removes a CR LF, so no Fits check is needed.
    const int joined_at = LineLength(line_ - 1);
    lines_[static_cast<size_t>(line_ - 1)] += CurrentLine();
    lines_.erase(lines_.begin() + line_);
    MoveTo(line_ - 1, joined_at);
  }
}

void MemoEditor::Delete() {
  if (column_ < LineLength(line_)) {
    CurrentLine().erase(static_cast<size_t>(column_), 1);
  } else if (line_ + 1 < static_cast<int>(lines_.size())) {
    // Del at the end of a line pulls the next line up onto this one; on the last line nothing
    // happens.
    CurrentLine() += lines_[static_cast<size_t>(line_ + 1)];
    lines_.erase(lines_.begin() + line_ + 1);
  }
}

void MemoEditor::MoveTo(int line, int column) {
  // The clamp keeps any target on a real line and inside its length, so Up onto a shorter line
  // lands at its end.
  line_ = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
  column_ = std::clamp(column, 0, LineLength(line_));
}

void MemoEditor::WordLeft() {
  if (column_ == 0) {
    // At column 0 the cursor goes to the end of the previous line; on the first line it stays put.
    if (line_ > 0) MoveTo(line_ - 1, LineLength(line_ - 1));
    return;
  }
  const std::string& line = CurrentLine();
  int pos = column_;
  while (pos > 0 && line[static_cast<size_t>(pos - 1)] == ' ') --pos;
  while (pos > 0 && line[static_cast<size_t>(pos - 1)] != ' ') --pos;
  column_ = pos;
}

void MemoEditor::WordRight() {
  const int length = LineLength(line_);
  if (column_ >= length) {
    if (line_ + 1 < static_cast<int>(lines_.size())) MoveTo(line_ + 1, 0);
    return;
  }
  const std::string& line = CurrentLine();
  int pos = column_;
  while (pos < length && line[static_cast<size_t>(pos)] != ' ') ++pos;
  while (pos < length && line[static_cast<size_t>(pos)] == ' ') ++pos;
  column_ = pos;
}

void MemoEditor::Edit(int command) {
  // One page is the window's interior height, so PgUp and PgDn move the cursor by that many lines.
  const int page = window_.Height();
  switch (command) {
    case cmd::kLeft:
      if (column_ > 0) --column_;
      else if (line_ > 0) MoveTo(line_ - 1, LineLength(line_ - 1));
      break;
    case cmd::kRight:
      if (column_ < LineLength(line_)) ++column_;
      else if (line_ + 1 < static_cast<int>(lines_.size())) MoveTo(line_ + 1, 0);
      break;
    case cmd::kUp: MoveTo(line_ - 1, column_); break;
    case cmd::kDown: MoveTo(line_ + 1, column_); break;
    case cmd::kHome: column_ = 0; break;
    case cmd::kEnd: column_ = LineLength(line_); break;
    case cmd::kPgUp: MoveTo(line_ - page, column_); break;
    case cmd::kPgDn: MoveTo(line_ + page, column_); break;
    case cmd::kTextStart: MoveTo(0, 0); break;
    // The huge column is cut to the last line's length by MoveTo's clamp.
    case cmd::kTextEnd: MoveTo(static_cast<int>(lines_.size()) - 1, 1 << 30); break;
    case cmd::kWordLeft: WordLeft(); break;
    case cmd::kWordRight: WordRight(); break;
    case cmd::kBackspace: Backspace(); break;
    case cmd::kDelete: Delete(); break;
    case cmd::kInsertToggle: overwrite_ = !overwrite_; break;
    case cmd::kEnter: BreakLine(); break;
    default: break;
  }
}

int MemoEditor::Handle(const Event& event, int command) {
  if (event.kind == Event::Kind::kKey && command == cmd::kNone) {
    if (LineEditor::IsTypingKey(event.key)) Type(KeyChar(event.key));
    return cmd::kNone;
  }
  // A cmd::kNone from a non-key event reaches Edit, and Edit's default case leaves everything
  // unchanged.
  if (IsKitCommand(command) || command == cmd::kNone) {
    Edit(command);
    return cmd::kNone;
  }
  return command;
}

void MemoEditor::ScrollToCursor() {
  const int rows = window_.Height();
  const int cols = window_.Width();
  top_ = std::clamp(top_, std::max(line_ - rows + 1, 0), line_);
  left_ = std::clamp(left_, std::max(column_ - cols + 1, 0), column_);
}

void MemoEditor::Paint() {
  if (!window_.Shown()) return;
  ScrollToCursor();
  const int cols = window_.Width();
  for (int row = 0; row < window_.Height(); ++row) {
    const int index = top_ + row;
    std::string shown;
    if (index < static_cast<int>(lines_.size())) {
      const std::string& line = lines_[static_cast<size_t>(index)];
      if (left_ < static_cast<int>(line.size())) shown = line.substr(static_cast<size_t>(left_));
    }
    shown.resize(static_cast<size_t>(cols), ' ');
    // Window positions start at 1, so text row 0 is written at window row 1; SetCursor below uses
    // the same offset.
    window_.WriteText(1, row + 1, shown);
  }
  window_.SetCursor(column_ - left_ + 1, line_ - top_ + 1);
}

void MemoEditor::Draw() {
  window_.Draw();
  Paint();
}

int MemoEditor::Run(const HotKeys& hot_keys) {
  // Any status other than kOk returns kit-ended without showing the window or running.
  if (Status() != kit_status::kOk) return cmd::kKitEnded;
  // The frame is drawn only if it is not shown yet; after that RunModal's painting keeps the
  // interior up to date.
  if (!window_.Shown()) window_.Draw();
  Screen& screen = window_.screen();
  screen.ShowCursor(true);
  const int result = RunModal(display_, *this, hot_keys);
  screen.ShowCursor(false);
  return result;
}

}  // namespace vorn::kit
