/*
 * Draws a push button on a dialog's window and turns Enter, Space, a hot key or a click into its
 * command. The constructor fixes the width and hot letter. Draw picks the colour role from the
 * button's state, centres the caption and adds the shadow. The Handle methods answer each input
 * with Raise, Taken or Ignored.
 */
#include "kit/push_button.h"

#include <algorithm>

#include "kit/dialog.h"

namespace vorn::kit {
namespace {

constexpr uint8_t kShadowRight = 220;   // lower half block
constexpr uint8_t kShadowBelow = 223;   // upper half block

}  // namespace

PushButton::PushButton(const PushButtonOptions& options) : opt_(options) {
  // A width below 1 becomes 1, so the body and the shadow row under it always have at least one
  // cell.
  opt_.width = std::max(opt_.width, 1);
  hot_ = CaptionHot(opt_.caption);
  SetHelpIndex(opt_.help_index);
}

Rect PushButton::Bounds() const {
  return {opt_.col, opt_.row, opt_.col + opt_.width, opt_.row + 1};
}

void PushButton::Draw(Dialog& dialog, bool focused) {
  Window& window = dialog.window();
  int role = opt_.is_default ? dialog_role::kDefaultButton : dialog_role::kButton;
  // Later checks win: a protected button keeps its protected colour even when it is focused or
  // default.
  if (focused) role = dialog_role::kHighlightedButton;
  if (Protected()) role = dialog_role::kProtectedButton;
  const uint8_t attr = dialog.ControlAttr(role);
  window.Fill(opt_.col, opt_.row, opt_.width, 1, ' ', attr);
  const int len = static_cast<int>(CaptionText(opt_.caption).size());
  // Centres by the caption text's length: width 8 and a 2-character text start 3 columns in; a
  // text wider than the button starts at its left edge.
  const int col = opt_.col + std::max(opt_.width - len, 0) / 2;
  WriteCaption(window, col, opt_.row, opt_.caption, attr,
               dialog.ControlAttr(dialog_role::kTitleHighlight));
  const uint8_t shadow = dialog.ControlAttr(dialog_role::kButtonShadow);
  window.WriteText(opt_.col + opt_.width, opt_.row,
                   std::string(1, static_cast<char>(kShadowRight)), shadow);
  window.WriteText(opt_.col + 1, opt_.row + 1,
                   std::string(static_cast<size_t>(opt_.width), static_cast<char>(kShadowBelow)),
                   shadow);
  if (focused) window.SetCursor(col, opt_.row);
}

ControlResult PushButton::HandleCommand(Dialog&, int command) {
  if (command == cmd::kEnter) return ControlResult::Raise(opt_.command);
  return ControlResult::Ignored();
}

ControlResult PushButton::HandleChar(Dialog&, uint8_t ch) {
  if (ch == ' ') return ControlResult::Raise(opt_.command);
  return ControlResult::Ignored();
}

ControlResult PushButton::HandleClick(Dialog&, int col, int row) {
  if (row == opt_.row && col >= opt_.col && col < opt_.col + opt_.width) {
    return ControlResult::Raise(opt_.command);
  }
  // A click outside the button's row and columns raises nothing, but it is still reported as
  // taken.
  return ControlResult::Taken();
}

ControlResult PushButton::Activate(Dialog&, int) {
  return ControlResult::Raise(opt_.command);
}

}  // namespace vorn::kit
