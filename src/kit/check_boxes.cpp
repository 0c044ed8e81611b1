#include "kit/check_boxes.h"

#include <algorithm>

#include "kit/dialog.h"

namespace vorn::kit {

CheckBoxes::CheckBoxes(const CheckBoxesOptions& options) : opt_(options) {
  hot_ = CaptionHot(opt_.label);
  SetHelpIndex(opt_.help_index);
  checked_.assign(opt_.items.size(), false);
  for (size_t i = 0; i < checked_.size() && i < opt_.checked.size(); ++i) {
    checked_[i] = opt_.checked[i];
  }
}

bool CheckBoxes::Checked(int index) const {
  return index >= 0 && index < Count() && checked_[static_cast<size_t>(index)];
}

void CheckBoxes::SetChecked(int index, bool on) {
  if (index >= 0 && index < Count()) checked_[static_cast<size_t>(index)] = on;
}

Rect CheckBoxes::Bounds() const {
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

void CheckBoxes::Draw(Dialog& dialog, bool focused) {
  Window& window = dialog.window();
  const uint8_t hot = dialog.ControlAttr(dialog_role::kTitleHighlight);
  if (!opt_.label.empty()) {
    const uint8_t attr = dialog.Attr(focused ? role::kSelectedPrompt : role::kPrompt);
    WriteCaption(window, opt_.label_col, opt_.label_row, opt_.label, attr, hot);
  }
  const std::string& marks = dialog.options().check_marks;
  for (int i = 0; i < Count(); ++i) {
    int role = focused ? dialog_role::kHighlightedCluster : dialog_role::kCluster;
    if (focused && i == current_) role = dialog_role::kSelectedClusterItem;
    if (Protected()) role = dialog_role::kProtectedCluster;
    const uint8_t attr = dialog.ControlAttr(role);
    std::string box = marks.size() >= 3 ? marks.substr(0, 3) : std::string("[ ]");
    box[1] = static_cast<char>(Checked(i) ? dialog.options().check_char : ' ');
    box += ' ';
    window.WriteText(opt_.col, opt_.row + i, box, attr);
    WriteCaption(window, opt_.col + 4, opt_.row + i, opt_.items[static_cast<size_t>(i)],
                 attr, hot);
  }
  if (focused) window.SetCursor(opt_.col + 1, opt_.row + current_);
}

ControlResult CheckBoxes::HandleCommand(Dialog&, int command) {
  if (command == cmd::kUp && current_ > 0) {
    --current_;
    return ControlResult::Taken();
  }
  if (command == cmd::kDown && current_ + 1 < Count()) {
    ++current_;
    return ControlResult::Taken();
  }
  return ControlResult::Ignored();
}

ControlResult CheckBoxes::HandleChar(Dialog&, uint8_t ch) {
  if (ch != ' ' || Count() == 0) return ControlResult::Ignored();
  SetChecked(current_, !Checked(current_));
  return ControlResult::Taken();
}

ControlResult CheckBoxes::HandleClick(Dialog&, int col, int row) {
  const int index = row - opt_.row;
  if (index < 0 || index >= Count() || col < opt_.col) return ControlResult::Taken();
  current_ = index;
  SetChecked(index, !Checked(index));
  return ControlResult::Taken();
}

int CheckBoxes::HotItem(char letter) const {
  for (int i = 0; i < Count(); ++i) {
    if (CaptionHot(opt_.items[static_cast<size_t>(i)]) == letter) return i + 1;
  }
  return Control::HotItem(letter);
}

ControlResult CheckBoxes::Activate(Dialog&, int item) {
  if (item >= 1 && item <= Count()) {
    current_ = item - 1;
    SetChecked(current_, !Checked(current_));
  }
  return ControlResult::Taken();
}

}  // namespace vorn::kit
