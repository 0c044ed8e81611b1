#include "kit/text_field.h"

#include <algorithm>

#include "kit/dialog.h"
#include "kit/display.h"

namespace vorn::kit {
namespace {

uint8_t UpperCp437(uint8_t ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<uint8_t>(ch - 32) : ch;
}

}  // namespace

int TextField::ApplyPicture(std::string_view picture, int pos, uint8_t ch) {
  if (ch < 0x20 || ch == 0x7F) return -1;
  if (picture.empty()) return ch;
  const size_t index = std::min(static_cast<size_t>(std::max(pos, 0)), picture.size() - 1);
  switch (picture[index]) {
    case '!': return UpperCp437(ch);
    case '#':
    case '9': return (ch >= '0' && ch <= '9') ? ch : -1;
    default: return ch;
  }
}

TextField::TextField(const TextFieldOptions& options)
    : opt_(options), editor_(options.max_length) {
  hot_ = CaptionHot(opt_.prompt);
  SetHelpIndex(opt_.help_index);
  const std::string picture = opt_.picture;
  editor_.SetFilter([picture](int pos, uint8_t ch) { return ApplyPicture(picture, pos, ch); });
  SetText(opt_.text);
}

// Text set from outside goes through the picture too, so a field forced to
// upper case never holds lower-case letters; refused characters are dropped.
void TextField::SetText(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    const int ch = ApplyPicture(opt_.picture, static_cast<int>(kept.size()),
                                static_cast<uint8_t>(c));
    if (ch >= 0) kept.push_back(static_cast<char>(ch));
  }
  editor_.SetText(kept);
}

Rect TextField::Bounds() const {
  Rect r{opt_.col, opt_.row, opt_.col + opt_.width - 1, opt_.row};
  if (!opt_.prompt.empty()) {
    const int len = static_cast<int>(CaptionText(opt_.prompt).size());
    r.left = std::min(r.left, opt_.prompt_col);
    r.right = std::max(r.right, opt_.prompt_col + len - 1);
    r.top = std::min(r.top, opt_.prompt_row);
    r.bottom = std::max(r.bottom, opt_.prompt_row);
  }
  return r;
}

void TextField::Draw(Dialog& dialog, bool focused) {
  Window& window = dialog.window();
  if (!opt_.prompt.empty()) {
    const uint8_t attr = dialog.Attr(focused ? role::kSelectedPrompt : role::kPrompt);
    WriteCaption(window, opt_.prompt_col, opt_.prompt_row, opt_.prompt, attr,
                 dialog.ControlAttr(dialog_role::kTitleHighlight));
  }
  const uint8_t attr = dialog.Attr(focused ? role::kSelectedField : role::kField);
  editor_.Draw(Display::Get().screen(), window.Left() + opt_.col - 1,
               window.Top() + opt_.row - 1, opt_.width, attr, focused);
}

ControlResult TextField::HandleCommand(Dialog&, int command) {
  return editor_.HandleCommand(command) ? ControlResult::Taken() : ControlResult::Ignored();
}

ControlResult TextField::HandleChar(Dialog& dialog, uint8_t ch) {
  if (!editor_.HandleChar(ch)) dialog.Error(kit_error::kBadCharacter);
  return ControlResult::Taken();
}

ControlResult TextField::HandleClick(Dialog&, int col, int row) {
  if (row == opt_.row && col >= opt_.col && col < opt_.col + opt_.width) {
    editor_.SetCursor(editor_.ScrollFor(opt_.width) + col - opt_.col);
  }
  return ControlResult::Taken();
}

void TextField::OnFocus(Dialog&) { editor_.SetCursor(static_cast<int>(Text().size())); }

}  // namespace vorn::kit
