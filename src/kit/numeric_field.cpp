#include "kit/numeric_field.h"

#include <algorithm>
#include <string>

#include "kit/dialog.h"
#include "kit/display.h"

namespace vorn::kit {
namespace {

// Wider fields could overflow a 64-bit value.
constexpr int kMaxDigits = 18;

}  // namespace

NumericField::NumericField(const NumericFieldOptions& options)
    : opt_(options), editor_(std::clamp(options.width, 1, kMaxDigits)) {
  opt_.width = editor_.MaxLength();
  hot_ = CaptionHot(opt_.prompt);
  SetHelpIndex(opt_.help_index);
  const bool negatives = opt_.min < 0;
  editor_.SetFilter([negatives](int pos, uint8_t ch) {
    if (ch >= '0' && ch <= '9') return static_cast<int>(ch);
    if (ch == '-' && negatives && pos == 0) return static_cast<int>(ch);
    return -1;
  });
  SetValue(opt_.value);
}

int64_t NumericField::Value() const {
  const std::string& text = editor_.Text();
  int64_t value = 0;
  const bool negative = !text.empty() && text[0] == '-';
  for (const char c : text) {
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

void NumericField::SetValue(int64_t value) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > editor_.MaxLength()) text.clear();
  editor_.SetText(text);
}

bool NumericField::InRange() const {
  const int64_t value = Value();
  return value >= opt_.min && value <= opt_.max;
}

Rect NumericField::Bounds() const {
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

void NumericField::Draw(Dialog& dialog, bool focused) {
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

ControlResult NumericField::HandleCommand(Dialog&, int command) {
  return editor_.HandleCommand(command) ? ControlResult::Taken() : ControlResult::Ignored();
}

ControlResult NumericField::HandleChar(Dialog& dialog, uint8_t ch) {
  if (!editor_.HandleChar(ch)) dialog.Error(kit_error::kBadCharacter);
  return ControlResult::Taken();
}

ControlResult NumericField::HandleClick(Dialog&, int col, int row) {
  if (row == opt_.row && col >= opt_.col && col < opt_.col + opt_.width) {
    editor_.SetCursor(editor_.ScrollFor(opt_.width) + col - opt_.col);
  }
  return ControlResult::Taken();
}

bool NumericField::CanLeave(Dialog& dialog) {
  if (InRange()) return true;
  dialog.Error(kit_error::kOutOfRange, "Value must be from " + std::to_string(opt_.min) +
                                           " to " + std::to_string(opt_.max));
  return false;
}

void NumericField::OnFocus(Dialog&) {
  editor_.SetCursor(static_cast<int>(editor_.Text().size()));
}

}  // namespace vorn::kit
