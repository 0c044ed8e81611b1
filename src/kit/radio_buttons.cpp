#include "kit/radio_buttons.h"

#include <algorithm>

#include "kit/dialog.h"

namespace vorn::kit {

RadioButtons::RadioButtons(const RadioButtonsOptions& options) : opt_(options) {
  hot_ = CaptionHot(opt_.label);
  SetHelpIndex(opt_.help_index);
  SetValue(opt_.value);
}

void RadioButtons::SetValue(int value) {
  value_ = Count() == 0 ? 0 : std::clamp(value, 0, Count() - 1);
}

Rect RadioButtons::Bounds() const {
  int width = 0;
  for (const std::string& item : opt_.items) {
    width = std::max(width, 4 + static_cast<int>(CaptionText(item).size()));
  }
  Rect r{opt_.col, opt_.row, opt_.col + width - 1, opt_.row + Count() - 1};
  if (!opt_.label.empty()) {
    const int len = static_cast<int>(CaptionText(opt_.label).size());
    r.left = std::min(r.left, opt_.label_col);
    r.right = std::max(r.right, opt_.label_col + len - 1);
    r.top = std::min(r.top, opt_.label_row);
    r.bottom = std::max(r.bottom, opt_.label_row);
  }
  return r;
}

void RadioButtons::Draw(Dialog& dialog, bool focused) {
  Window& window = dialog.window();
  const uint8_t hot = dialog.ControlAttr(dialog_role::kTitleHighlight);
  if (!opt_.label.empty()) {
    const uint8_t attr = dialog.Attr(focused ? role::kSelectedPrompt : role::kPrompt);
    WriteCaption(window, opt_.label_col, opt_.label_row, opt_.label, attr, hot);
  }
  const std::string& marks = dialog.options().radio_marks;
  for (int i = 0; i < Count(); ++i) {
    int role = focused ? dialog_role::kHighlightedCluster : dialog_role::kCluster;
    if (focused && i == value_) role = dialog_role::kSelectedClusterItem;
    if (Protected()) role = dialog_role::kProtectedCluster;
    const uint8_t attr = dialog.ControlAttr(role);
    std::string mark = marks.size() >= 3 ? marks.substr(0, 3) : std::string("( )");
    mark[1] = static_cast<char>(i == value_ ? dialog.options().radio_char : ' ');
    mark += ' ';
    window.WriteText(opt_.col, opt_.row + i, mark, attr);
    WriteCaption(window, opt_.col + 4, opt_.row + i, opt_.items[static_cast<size_t>(i)],
                 attr, hot);
  }
  if (focused) window.SetCursor(opt_.col + 1, opt_.row + value_);
}

ControlResult RadioButtons::HandleCommand(Dialog&, int command) {
  if (command == cmd::kUp && value_ > 0) {
    --value_;
    return ControlResult::Taken();
  }
  if (command == cmd::kDown && value_ + 1 < Count()) {
    ++value_;
    return ControlResult::Taken();
  }
  return ControlResult::Ignored();
}

// Space steps to the next button, wrapping round.
ControlResult RadioButtons::HandleChar(Dialog&, uint8_t ch) {
  if (ch != ' ' || Count() == 0) return ControlResult::Ignored();
  value_ = (value_ + 1) % Count();
  return ControlResult::Taken();
}

ControlResult RadioButtons::HandleClick(Dialog&, int col, int row) {
  const int index = row - opt_.row;
  if (index >= 0 && index < Count() && col >= opt_.col) value_ = index;
  return ControlResult::Taken();
}

int RadioButtons::HotItem(char letter) const {
  for (int i = 0; i < Count(); ++i) {
    if (CaptionHot(opt_.items[static_cast<size_t>(i)]) == letter) return i + 1;
  }
  return Control::HotItem(letter);
}

ControlResult RadioButtons::Activate(Dialog&, int item) {
  if (item >= 1 && item <= Count()) value_ = item - 1;
  return ControlResult::Taken();
}

}  // namespace vorn::kit
